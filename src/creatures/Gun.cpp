/*
 * Turns trigger contacts into shots. fixedUpdate advances the timer, onTriggerStay2D checks it
 * together with the controller's ammo, and a hit spends a shell, acts on the target and starts the
 * Fire sequence. That sequence raises `isFire`, which fixedUpdate reads to run the emitter and the
 * animation.
 */
#include "creatures/Gun.h"

#include <algorithm>

#include "creatures/BloodSplash.h"
#include "creatures/LimbAnimator.h"
#include "creatures/TntBox.h"
#include "creatures/Zombie.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
// Centre of the bounding box of the first sprite drawn on the object or its children.
Vec3 drawnCentre(SceneObject& o) {
  Vec3 at = o.transform().position();
  auto* r = o.getComponentInChildren<SpriteRenderer>();
  if (!r || !r->sprite) return at;
  const Transform& t = r->gameObject().transform();
  Vec2 lo = r->sprite->boundsMin, hi = r->sprite->boundsMax;
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  // All four corners go through the transform, because on a rotated sprite the extremes can lie at
  // any of them.
  for (Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
    Vec3 w = t.transformPoint({c.x, c.y, 0});
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  return {(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, at.z};
}
}  // namespace

void Gun::start() {
  gc = GameController::instance;
  if (gc) {
    ammo = gc->ammo;
    o_blood = gc->o_blood;
  }
  // `ammo` is a copy taken at the start, while shots count down gc->ammo, so this test is made
  // once and does not hide a gun that runs dry later.
  if (ammo == 0) gameObject().setActive(false);
}

void Gun::fixedUpdate() {
  timer += time().deltaTime();
  if (particleSystem) particleSystem->emissionRate = isFire ? 10.0f : 0.0f;
  if (anim) anim->speed = isFire ? 1.0f : 0.0f;
}

bool Gun::takeShell() {
  if (!gc || gc->ammo < 1) return false;
  gc->ammo -= 1;
  return true;
}

void Gun::shot() {
  ++shots_;
  if (_audio) _audio->play();
  startSequence(Fire());
}

void Gun::onTriggerStay2D(Collider2D& other) {
  if (timer < kInterval || !gc || gc->ammo < 1) return;
  SceneObject& o = other.gameObject();
  if (o.compareTag("Zombie")) {
    // The result needs no test: the guard at the top has already found a controller and at least
    // one shell.
    takeShell();
    if (auto* z = o.getComponent<Zombie>()) z->DieZombie();
    shot();
    if (o_blood && gc) spawnBloodSplash(scene(), *gc, drawnCentre(o), transform().rotation());
    timer = 0;
  }
  // Tested again: a zombie shot above has just reset the timer, so one call never fires twice.
  if (o.compareTag("Tnt") && timer >= kInterval && gc && gc->ammo >= 1) {
    takeShell();
    if (auto* box = o.getComponent<TntBox>()) box->DestroyBox();
    shot();
    timer = 0;
  }
}

Task Gun::Fire() {
  isFire = true;
  if (gc) gc->PlayVibrate();
  for (int i = 0; i < 10; ++i) {
    if (fire) fire->color = {1, 1, 1, 1};
    // The wait is a tenth of the frame time, 0.002 s for a 0.02 s frame, so the flash is measured
    // in steps: ten lit, then five dark.
    co_await WaitSeconds{0.1f * time().frameDeltaTime};
  }
  for (int i = 0; i < 5; ++i) {
    if (fire) fire->color = {1, 1, 1, 0};
    co_await WaitSeconds{0.1f * time().frameDeltaTime};
  }
  if (fire) fire->color = {1, 1, 1, 0};
  isFire = false;
}

}  // namespace um
