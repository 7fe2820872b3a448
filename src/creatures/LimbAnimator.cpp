/*
 * Swings limbs around the pose they had when addChannel recorded it, so a part must be in its rest
 * pose at that call. update advances a private clock, and pose works out each limb from that clock
 * alone.
 */
#include "creatures/LimbAnimator.h"

#include <cmath>

#include "platform/core/Time.h"

namespace um {

void LimbAnimator::addChannel(SceneObject& target, float amplitude, float phase, Vec2 positionAmplitude) {
  LimbChannel c;
  c.target = target;
  c.baseAngle = target.transform().localRotation();
  c.basePosition = target.transform().localPosition().xy();
  c.amplitude = amplitude;
  c.phase = phase;
  c.positionAmplitude = positionAmplitude;
  channels.push_back(c);
}

void LimbAnimator::update() {
  clock_ += time().deltaTime() * speed;
  pose(clock_);
}

void LimbAnimator::pose(float t) {
  float w = 2 * kPi * frequency * t;
  for (auto& c : channels) {
    SceneObject* o = c.target.get();
    if (!o) continue;
    float s = std::sin(w + c.phase);
    // Set from the base angle, not added to the current one, so no error builds up. With amplitude
    // 20, phase 0 and frequency 1.5, t = 1/6 gives a sine of 1 and the base angle plus 20.
    o->transform().setLocalRotation(c.baseAngle + c.amplitude * s);
    if (c.positionAmplitude.x != 0 || c.positionAmplitude.y != 0) {
      Vec3 p = o->transform().localPosition();
      // Position bobs twice per swing, as feet push off on each step.
      float b = std::fabs(s);
      o->transform().setLocalPosition({c.basePosition.x + c.positionAmplitude.x * b,
                                       c.basePosition.y + c.positionAmplitude.y * b, p.z});
    }
  }
}

}  // namespace um
