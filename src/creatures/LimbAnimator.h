#pragma once
// LimbAnimator: the small procedural animation of a ragdoll or a gun. Each channel swings one child's
// local rotation (and nudges its local position) on a sine wave; `speed` scales the clock, so 0 holds
// the pose and disabling the component leaves the parts where physics takes them.
#include <vector>

#include "platform/core/Component.h"

namespace um {

struct LimbChannel {
  Ref<SceneObject> target;
  float baseAngle = 0;       // degrees, local
  float amplitude = 0;       // degrees
  float phase = 0;           // radians
  Vec2 basePosition{};       // local
  Vec2 positionAmplitude{};  // local units, on the same wave
};

class LimbAnimator : public Component {
 public:
  std::vector<LimbChannel> channels;
  float frequency = 1.5f;  // cycles per second at speed 1
  float speed = 1;

  void addChannel(SceneObject& target, float amplitude, float phase, Vec2 positionAmplitude = {});
  void update() override;
  // Puts every channel at the given time on its wave; the update calls it with the animator's clock.
  void pose(float t);
  float clock() const { return clock_; }

 private:
  float clock_ = 0;
};

}  // namespace um
