/*
 * Runs a ragdoll through two states: held, with Kinematic limbs and no gravity, and limp, with
 * Dynamic limbs that physics moves. awake picks the starting state from the flags; later the
 * trigger handler, UpStandStick or OnAwake can make a held figure limp. All three do so through
 * OffRun, which takes away the root's capsule and body. `sleep` marks the figure as released and
 * makes later calls return early.
 */
#include "creatures/Enemy.h"

#include "creatures/BodyOld.h"
#include "creatures/LimbAnimator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

void Enemy::awake() {
  IgnoreBody();
  _audio = getComponent<AudioSource>();
  if (!_audio) {
    auto& a = gameObject().addComponent<AudioSource>();
    a.playOnAwake = false;
    a.priority = 200;
    _audio = a;
  }
  if (!_fallen) live = true;
  FindBody();
  if (!noStatic) WakeUpEnemy(true);
  // A seated figure starts limp with `sleep` set, so a later strike skips the release steps; a
  // hanging one starts limp with `sleep` untouched.
  if (sedan) {
    WakeUpEnemy(false);
    sleep = true;
  }
  if (hang) WakeUpEnemy(false);
  if (auto* rb = getComponent<Rigidbody2D>()) rb->setBodyType(BodyType::Dynamic);
}

void Enemy::update() {
  if (anim) {
    Vec2 d = transform().transformDirection({-speed * time().deltaTime(), 0});
    transform().translate({d.x, d.y, 0});
  }
  _pitch = pitchFor(time().timeScale);
  if (_audio) _audio->pitch = _pitch;
}

void Enemy::onTriggerEnter2D(Collider2D& other) {
  SceneObject& o = other.gameObject();
  if (o.layer == kIgnoredLayer) return;
  // Concrete and other enemies can make the figure limp but do not kill it. This block runs before
  // the `sleep` check, so a figure that is already limp can still die.
  if (!o.compareTag("Concrete") && !o.compareTag("Enemy")) {
    if (live) OffHang();
    live = false;
    destroy(gameObject(), 5);
  }
  if (sleep) return;
  disableAnimator();
  WakeUpEnemy(false);
  OffRun();
  sleep = true;
}

// True holds the limbs still and false hands them to physics, which is the reverse of what the
// name suggests. Bodies on the ground layer keep their settings.
void Enemy::WakeUpEnemy(bool on) {
  for (auto* rb : gameObject().getComponentsInChildren<Rigidbody2D>(true)) {
    if (rb->gameObject().layer == kGroundLayer) continue;
    rb->setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic);
    rb->setGravityScale(on ? 0.0f : 1.0f);
  }
}

void Enemy::disableAnimator() {
  if (auto* a = getComponent<LimbAnimator>()) a->setEnabled(false);
  anim = false;
}

void Enemy::OffRun() {
  if (offRun) return;
  disableAnimator();
  WakeUpEnemy(false);
  sleep = true;
  if (auto* cap = getComponent<CapsuleCollider2D>()) cap->setEnabled(false);
  if (auto* rb = getComponent<Rigidbody2D>()) destroy(*rb);
  offRun = true;
}

void Enemy::OffHang() {
  for (auto* j : gameObject().getComponentsInChildren<DistanceJoint2D>(true)) destroy(*j);
  for (auto* j : gameObject().getComponentsInChildren<FixedJoint2D>(true)) destroy(*j);
  hang = false;
}

void Enemy::UpStandStick() {
  if (sleep) return;
  WakeUpEnemy(false);
  OffRun();
  sleep = true;
}

void Enemy::OnAwake() {
  if (sleep) return;
  disableAnimator();
  UpStandStick();
}

void Enemy::IgnoreBody() {
  auto cols = gameObject().getComponentsInChildren<Collider2D>(true);
  // Starting j at i + 1 visits each pair once: four colliders give six calls.
  for (size_t i = 0; i < cols.size(); ++i)
    for (size_t j = i + 1; j < cols.size(); ++j) Physics2D::ignoreCollision(*cols[i], *cols[j], true);
}

void Enemy::FindBody() {
  for (auto* b : gameObject().getComponentsInChildren<BodyOld>(true)) b->_enemy = this;
}

}  // namespace um
