#pragma once
// SnagRelease: on every part of a car (the chassis and each wheel). A light loose body caught at the
// car can hold it for good: a barrel pinned between a back tyre and the chassis, one jammed between
// the wheels, or one the chassis sits on at a ramp's crest with the wheels unloaded; the car stands
// with the gas down. Once such a body has held a near-stopped car for a moment, the car lets go of
// it: it stops colliding with every part of the car, which rolls on over it. Heavy bodies, bodies on
// the layers left out (the living zombies) and anything struck at speed are left alone, so a blow
// still throws what it hits.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class Collider2D;
class Rigidbody2D;

class SnagRelease : public Component {
 public:
  // A body lighter than this share of the chassis counts as loose.
  static constexpr float kLightShare = 0.1f;
  // The car counts as held below this speed (m/s)...
  static constexpr float kHeldSpeed = 1.0f;
  // ...for this long in all while the body stays at this part (s).
  static constexpr float kHeldSeconds = 0.3f;
  // A car rocking on the body lifts off it and lands again and again; a break in the touch this
  // short keeps the moments held so far (s).
  static constexpr float kGraceSeconds = 0.5f;

  Ref<Rigidbody2D> chassis;
  std::vector<Ref<Collider2D>> carColliders;  // the chassis and every wheel
  uint32_t releasableLayers = 0xFFFFFFFFu;   // bit per layer of the bodies the car may let go of

  void onCollisionStay2D(const Collision2D& c) override;
  void onCollisionExit2D(const Collision2D& c) override;

 private:
  struct Held {
    uint32_t collider = 0;
    float seconds = 0;
    float leftAt = -1;  // game time the touch broke; negative while it lasts
  };
  std::vector<Held> held_;
  void forget(uint32_t collider);
  Held* find(uint32_t collider);
};

}  // namespace um
