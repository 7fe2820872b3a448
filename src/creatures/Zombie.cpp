/*
 * Walks a ragdoll until one of three deaths ends it. Each death checks `live` first and clears it
 * last, so a zombie dies once even if several limbs report the same contact. In between, the limbs
 * are turned loose, skeleton hinges and hat are released, and the walking body is removed. Outside
 * cut scenes the kill goes to the controller.
 */
#include "creatures/Zombie.h"

#include "creatures/BloodSplash.h"
#include "creatures/LimbAnimator.h"
#include "creatures/SoundManager.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

// With the default limits of 500 and 2000, a velocity of (4, 1) gives (1000, 250) and is clamped
// to (1000, 500). A negative component also ends up at 500, so the push goes towards +x and +y
// whatever way the car moves.
Vec2 Zombie::carHitPush(Vec2 v, Vec2 clamp) {
  Vec2 p = v * 2.5f * 100.0f;
  return {mathf::clamp(p.x, clamp.x, clamp.y), mathf::clamp(p.y, clamp.x, clamp.y)};
}

void Zombie::start() {
  _anim = getComponent<LimbAnimator>();
  for (auto& b : bodys)
    if (b) b->setMass(1);
  _audio = getComponent<AudioSource>();
  _gc = GameController::instance;
  _sm = SoundManager::instance;
  if (_gc) o_blood = _gc->o_blood;
  if (isHunge) {
    KinematicBodys();
    if (_anim) _anim->setEnabled(false);
    speed = 0;
  }
  // Crumble works from this list, so the hinges are gathered before any death can need them.
  if (isSceleton) {
    hinges.clear();
    for (auto* h : gameObject().getComponentsInChildren<HingeJoint2D>(true)) hinges.push_back(h);
  }
}

void Zombie::update() {
  if (!live || !body) return;
  Transform& t = body->gameObject().transform();
  Vec2 step = t.transformDirection({-speed * time().deltaTime(), 0});
  t.translate({step.x, step.y, 0});
}

void Zombie::onCollisionEnter2D(const Collision2D& c) { HitByCar(c); }

void Zombie::HitByCar(const Collision2D& c) {
  if (!c.collider || !isCarLayer(c.collider->layer()) || !live) return;
  if (capsule) capsule->setEnabled(false);
  if (body) body->setBodyType(BodyType::Kinematic);
  if (GameController::instance) GameController::instance->ScoreUpDest();
  // The limbs become Dynamic before the push below, since forces do not move Kinematic bodies.
  for (auto& b : bodys) {
    if (!b) continue;
    b->setBodyType(BodyType::Dynamic);
    b->gameObject().layer = kDeadLimbLayer;
  }
  if (_gc && _gc->speed > kTearSpeed) tearFirstLimb();
  Vec2 v = c.rigidbody ? c.rigidbody->velocity() : Vec2{};
  _velocity = carHitPush(v, _clamp_velocity);
  for (auto& b : bodys) {
    float factor = random().range(0.1f, 1.0f);  // drawn for every entry, so the sequence stays the same
    if (b) b->addForce(_velocity * factor);
  }
  if (isSceleton) Crumble();
  HatOff();
  if (o_blood && _gc && !bodys.empty() && bodys[0])
    spawnBloodSplash(scene(), *_gc, bodys[0]->gameObject().transform().position(), transform().rotation());
  removeWalkingBody();
  PlaySndVoice();
  if (!isCutScenes && _gc) _gc->KillZombie();
  live = false;
}

// The gun's kill scores like the car's, but it tears nothing off and pushes every limb with the
// same fixed force instead of one taken from a velocity.
void Zombie::DieZombie() {
  if (!live) return;
  if (GameController::instance) GameController::instance->ScoreUpDest();
  limbsLoose();
  if (isSceleton) Crumble();
  HatOff();
  if (body) body->setBodyType(BodyType::Kinematic);
  removeWalkingBody();
  if (!isCutScenes && _gc) _gc->KillZombie();
  PlaySndVoice();
  for (auto& b : bodys)
    if (b) b->addForce({750, 0});
  live = false;
}

// An explosion tears the first limb off at any speed. Unlike the other two deaths it adds no
// ScoreUpDest, plays no voice and applies no push of its own.
void Zombie::BangZombie() {
  if (!live) return;
  limbsLoose();
  tearFirstLimb();
  if (isSceleton) Crumble();
  HatOff();
  if (body) body->setBodyType(BodyType::Kinematic);
  removeWalkingBody();
  if (!isCutScenes && _gc) _gc->KillZombie();
  live = false;
}

void Zombie::limbsLoose() {
  if (capsule) capsule->setEnabled(false);
  for (auto& b : bodys) {
    if (!b) continue;
    b->setBodyType(BodyType::Dynamic);
    b->gameObject().layer = kDeadLimbLayer;
  }
}

void Zombie::tearFirstLimb() {
  if (bodys.empty() || !bodys[0]) return;
  // Destroying the hinge on the first entry's own object cuts that joint; an entry without one is
  // left as it is.
  if (auto* h = bodys[0]->gameObject().getComponent<HingeJoint2D>()) destroy(*h);
}

void Zombie::removeWalkingBody() {
  if (body) destroy(*body);
  // The animator has to stop, or it would keep setting limb rotations against the physics.
  if (_anim) _anim->setEnabled(false);
  destroy(gameObject(), 10);
}

void Zombie::PlaySndVoice() {
  if (!_sm || !_audio || _sm->audio_voice.empty()) return;
  int i = random().range(0, static_cast<int>(_sm->audio_voice.size()));
  _audio->clip = _sm->audio_voice[static_cast<size_t>(i)];
  _audio->play();
}

void Zombie::KinematicBodys() {
  // Despite the name: the limbs let go and hang from their joints.
  for (auto& b : bodys)
    if (b) b->setBodyType(BodyType::Dynamic);
}

void Zombie::Crumble() {
  for (auto& h : hinges)
    if (h) h->setEnabled(false);
}

void Zombie::HatOff() {
  if (!isHat || !fix2d) return;
  // The joint is switched off before the small upward force, which would otherwise pull against
  // the head.
  fix2d->setEnabled(false);
  if (auto* hat = fix2d->gameObject().getComponent<Rigidbody2D>()) hat->addForce({0, 25});
}

}  // namespace um
