#pragma once
// Zombie: one walking (or hanging) ragdoll target. While alive it walks along its own -x axis; the
// first of its three deaths (the car's contact, the gun's DieZombie, an explosion's BangZombie) makes
// the limbs dynamic on the dead-limb layer, reports the kill and removes the zombie 10 s later.
#include <vector>

#include "platform/core/Component.h"

namespace um {

class Rigidbody2D;
class CapsuleCollider2D;
class HingeJoint2D;
class FixedJoint2D;
class AudioSource;
class GameController;
class SoundManager;
class LimbAnimator;

class Zombie : public Component {
 public:
  // Layers the player's car uses, and the one dead limbs move to.
  static constexpr int kCarLayerBody = 8;
  static constexpr int kCarLayerWheels = 9;
  static constexpr int kDeadLimbLayer = 11;

  bool isCutScenes = false;
  float speed = 0.6f;
  std::vector<Ref<Rigidbody2D>> bodys;
  Ref<LimbAnimator> _anim;
  bool live = true;
  Ref<Rigidbody2D> body;
  Ref<CapsuleCollider2D> capsule;
  Vec2 _clamp_velocity{500, 2000};
  Vec2 _velocity{};
  Ref<GameController> _gc;
  Ref<SoundManager> _sm;
  Ref<AudioSource> _audio;
  bool o_blood = false;
  bool isHunge = false;
  bool isSceleton = false;
  std::vector<Ref<HingeJoint2D>> hinges;
  bool isHat = false;
  Ref<FixedJoint2D> fix2d;

  void start() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& collision) override;

  // The car's hit, as the root's contact handler runs it; other parts (limbs) may forward to it.
  void HitByCar(const Collision2D& collision);
  void DieZombie();
  void BangZombie();
  void PlaySndVoice();
  void KinematicBodys();
  void Crumble();
  void HatOff();

  // The push of a car hit: the other body's velocity x 250, each component clamped to [clamp.x, clamp.y].
  static Vec2 carHitPush(Vec2 otherVelocity, Vec2 clamp);
  // The first limb comes off only when the car is faster than this.
  static constexpr float kTearSpeed = 15.0f;
  static bool isCarLayer(int layer) { return layer == kCarLayerBody || layer == kCarLayerWheels; }

 private:
  void limbsLoose();
  void removeWalkingBody();
  void tearFirstLimb();
};

}  // namespace um
