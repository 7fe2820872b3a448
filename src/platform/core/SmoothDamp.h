#pragma once
// Critically damped smoothing: moves a value towards a target like a spring that never
// overshoots, reaching it in roughly `smoothTime` seconds. The caller keeps `velocity` (units per
// second) between calls; start it at 0. `maxSpeed` caps the speed (units per second). A step with
// deltaTime <= 0 changes nothing; a smoothTime below 0.0001 s is taken as 0.0001 s. Non-finite
// input gives back `current` with velocity 0, so a bad value never spreads.
#include "platform/core/Math.h"

namespace um {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);

}  // namespace um
