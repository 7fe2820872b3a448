#pragma once
// Camera2DFollow: keeps the camera at a fixed offset from its target (the player's car), eases the
// zoom out when the level starts and counts down a shake that explosions request. The placement is
// rigid; a requested shake jitters the picture on top of it, so a blast is felt on screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace um {

class Camera;
class Engine;
class Transform;

class Camera2DFollow : public Component {
 public:
  Ref<SceneObject> target;  // its transform is followed
  float damping = 1;
  float lookAheadFactor = 3;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;
  float m_OffsetZ = 0;
  Vec3 m_LastTargetPosition;
  Vec3 m_CurrentVelocity;
  Vec3 m_LookAheadPos;
  bool isMainMenu = false;
  Ref<Camera> _cam;
  float zoom_ahead = 6.5f;
  Vec3 offset{4.5f, 0.5f, -10};
  float zoom = 8;
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1;

  // The last jitter added to the rigid placement (zero while no shake runs).
  Vec3 shakeOffset() const { return shake_; }

  void start() override;
  void update() override;
  void lateUpdate() override;

  // Stops the scene's follower (the camera stays where it is), as a finished race does.
  static void switchOff(const Engine& engine);

  // The camera's place for a target at p: rigidly ahead of and above it.
  Vec3 placementFor(Vec3 p) const { return p + offset; }

 private:
  Task zoomSequence();
  Vec3 damped_;  // result of the damped look-ahead follow; kept for the editor's preview
  Vec3 shake_;
};

}  // namespace um
