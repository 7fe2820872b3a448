/*
 * Steps a number or a 2D vector towards a target, carrying the velocity from call to call. Both
 * overloads turn away non-finite input first, then limit the distance the spring sees, apply the
 * decay, and snap to the true goal if the step went past it. The vector form treats both axes as
 * one motion.
 */
#include "platform/core/SmoothDamp.h"

#include <cmath>

namespace um {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  if (!std::isfinite(current) || !std::isfinite(target) || !std::isfinite(velocity) || !std::isfinite(smoothTime) ||
      !std::isfinite(dt)) {
    velocity = 0;
    return std::isfinite(current) ? current : 0.0f;
  }
  if (dt <= 0) return current;
  // A zero or negative smoothTime would break the division below; this floor keeps omega at about
  // 20000 or less.
  smoothTime = std::max(0.0001f, smoothTime);
  maxSpeed = std::max(0.0f, maxSpeed);
  // The exact solution of a critically damped spring, with exp(-x) by a Taylor-like fit that stays
  // stable for large steps.
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // With smoothTime 0.5 and dt 0.25, x is 1 and decay is 1 / 2.715, about 0.368, close to exp(-1).
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float goal = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = mathf::clamp(current - target, -maxChange, maxChange);
  // Aims at a nearer point when clamped: going from 0 to 10 with maxChange 2.5, change is -2.5 and
  // target becomes 2.5.
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never pass the goal: stop on it.
  if ((goal - current > 0) == (out > goal)) {
    out = goal;
    velocity = 0;
  }
  return out;
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt, float maxSpeed) {
  auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  if (!finite(current) || !finite(target) || !finite(velocity) || !std::isfinite(smoothTime) || !std::isfinite(dt)) {
    velocity = {};
    return finite(current) ? current : Vec2{};
  }
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vec2 goal = target;
  // The speed limit holds for the vector's length, not per axis.
  const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
  Vec2 change = current - target;
  if (float len = change.length(); len > maxChange && len > 0) change = change * (maxChange / len);
  target = current - change;
  const Vec2 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * decay;
  Vec2 out = target + (change + temp) * decay;
  const Vec2 ahead = goal - current, past = out - goal;
  // A positive dot product means out lies beyond goal in the direction of travel.
  if (ahead.x * past.x + ahead.y * past.y > 0) {
    out = goal;
    velocity = {};
  }
  return out;
}

}  // namespace um
