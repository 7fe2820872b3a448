#pragma once
// WheelWell: on a car's wheel. A light loose body caught at a wheel (a barrel pinned between the
// tyre and the chassis, a brick or crate jammed between the wheels) can chock the car for good: the
// tyre drives it into the chassis, the other wheel or the ground, and the car stands with the gas
// down. Once such a body has held a near-stopped car for a moment, the car lets go of it: it stops
// colliding with every part of the car, which rolls on over it. Heavy bodies and anything struck at
// speed are left alone, so a blow still throws what it hits.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class Collider2D;
class Rigidbody2D;

class WheelWell : public Component {
 public:
  // A body lighter than this share of the chassis counts as loose.
  static constexpr float kLightShare = 0.1f;
  // The car counts as held below this speed (m/s)...
  static constexpr float kHeldSpeed = 1.0f;
  // ...once the body has touched this wheel that long (s).
  static constexpr float kHeldSeconds = 0.3f;

  Ref<Rigidbody2D> chassis;
  std::vector<Ref<Collider2D>> carColliders;  // the chassis and every wheel

  void onCollisionStay2D(const Collision2D& c) override;
  void onCollisionExit2D(const Collision2D& c) override;

 private:
  struct Held {
    uint32_t collider = 0;
    float seconds = 0;
  };
  std::vector<Held> held_;
  void forget(uint32_t collider);
};

}  // namespace um
