#pragma once
// TriggerLoad: a level section that switches on once the car (layer 8) reaches its trigger, and
// stays on. What the section holds (each placed zombie, prop, sign) sleeps while it and everything
// below it lies far behind the camera's view: it is made inactive, so it costs no physics and no
// hooks. A part that rode on with the car keeps its own object awake, and so does every other car
// (a race's opponents) for what lies near it. A sleeper wakes as the view comes back towards it
// and goes on from where it was.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class TriggerLoad : public Component {
 public:
  Ref<SceneObject> go;  // the section
  bool active = false;

  void start() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;

  // How far behind the view's left edge an object must be to sleep, in view widths; it wakes at
  // half of that, so a camera that hovers at the line does not switch it on and off.
  static constexpr float kSleepViews = 2.0f;
  // Room right of each object's position for its size, in metres.
  static constexpr float kObjectReach = 4.0f;
  // Frames between looks.
  static constexpr int kLookEvery = 10;
  int sleeping() const { return static_cast<int>(sleepers_.size()); }

 private:
  struct Sleeper {
    Ref<SceneObject> obj;
    float reach;  // its rightmost point when it fell asleep, metres
  };
  std::vector<Sleeper> sleepers_;
};

}  // namespace um
