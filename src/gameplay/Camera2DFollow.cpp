/*
 * Keeps the camera on a target, with a short zoom at the start and an optional shake. update
 * counts the shake down and works out a damped look-ahead position; lateUpdate then places the
 * camera from the target's current position plus a fresh shake offset. Because that placement
 * starts from the target and not from the camera, shakes do not add up from frame to frame.
 */
#include "gameplay/Camera2DFollow.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace um {

namespace {
// Critically damped spring towards a target, one axis (the classic smooth-damp).
float smoothDamp(float cur, float target, float& vel, float smoothTime, float dt) {
  // Keeps the division below from hitting zero when the smoothing time is 0 or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = cur - target;
  float temp = (vel + omega * change) * dt;
  // vel carries over to the next call, so each axis needs a velocity of its own that nothing else
  // resets.
  vel = (vel - omega * temp) * e;
  return target + (change + temp) * e;
}
Vec3 smoothDamp(Vec3 cur, Vec3 target, Vec3& vel, float smoothTime, float dt) {
  return {smoothDamp(cur.x, target.x, vel.x, smoothTime, dt), smoothDamp(cur.y, target.y, vel.y, smoothTime, dt),
          smoothDamp(cur.z, target.z, vel.z, smoothTime, dt)};
}
}  // namespace

void Camera2DFollow::start() {
  zoom_ahead = 6.5f;
  _cam = getComponent<Camera>();
  startSequence(zoomSequence());
  if (target) {
    m_LastTargetPosition = target->transform().position();
    // The starting depth between camera and target, added back to the aim in update.
    m_OffsetZ = transform().position().z - m_LastTargetPosition.z;
  }
  // Detached so that a moving parent does not carry the camera along.
  gameObject().setParent(nullptr, true);
}

Task Camera2DFollow::zoomSequence() {
  // i is a 32-bit float on purpose: the passes run 0, 0.05, ... 0.95 and the next value passes 1.
  for (float i = 0; i <= 1.0f; i += 0.05f) {
    // Looked up again on each pass, as the camera may be gone by the time the sequence resumes.
    if (Camera* cam = _cam.get()) cam->orthographicSize = zoom + i;
    co_await WaitSeconds{time().deltaTime()};
  }
}

void Camera2DFollow::update() {
  float dt = time().deltaTime();
  if (shakeDuration > 0)
    shakeDuration -= dt * decreaseFactor;
  else
    shakeDuration = 0;
  if (!target) return;
  // The damped look-ahead follow; the rigid placement of lateUpdate decides what is seen.
  Vec3 tp = target->transform().position();
  float dx = tp.x - m_LastTargetPosition.x;
  // The threshold is a distance per frame, not a speed. With a threshold of 0.1, a move of -0.3
  // sets the look-ahead to minus lookAheadFactor at once; smaller moves let it slide back to 0.
  if (std::fabs(dx) > lookAheadMoveThreshold)
    m_LookAheadPos = {lookAheadFactor * static_cast<float>(mathf::sign(dx)), 0, 0};
  else
    m_LookAheadPos.x = mathf::moveTowards(m_LookAheadPos.x, 0, dt * lookAheadReturnSpeed);
  Vec3 aim = tp + m_LookAheadPos + Vec3{0, 0, m_OffsetZ};
  if (dt > 0) damped_ = smoothDamp(transform().position(), aim, m_CurrentVelocity, damping, dt) + Vec3{zoom_ahead, 0.5f, 0};
  m_LastTargetPosition = tp;
}

void Camera2DFollow::lateUpdate() {
  if (!target) return;
  shake_ = {};
  if (shakeDuration > 0) {
    Vec3 r = random().insideUnitSphere() * shakeAmount;
    shake_ = {r.x, r.y, 0};  // never move the camera through the scene plane
  }
  transform().setPosition(placementFor(target->transform().position()) + shake_);
}

// While enabled, lateUpdate overwrites the camera's position, so code that places the camera
// itself calls this first. Does nothing when no follow component is found.
void Camera2DFollow::switchOff(const Engine& engine) {
  if (auto* follow = engine.findObjectOfType<Camera2DFollow>()) follow->setEnabled(false);
}

}  // namespace um
