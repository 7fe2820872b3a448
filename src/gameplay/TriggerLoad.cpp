#include "gameplay/TriggerLoad.h"

#include <algorithm>

#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace um {
namespace {
// The rightmost position of the object and everything below it, metres.
float rightmost(const SceneObject& o) {
  float x = o.transform().position().x;
  for (const SceneObject* c : o.children()) x = std::max(x, rightmost(*c));
  return x;
}
const SceneObject& rootOf(const SceneObject& o) {
  const SceneObject* r = &o;
  while (r->parent()) r = r->parent();
  return *r;
}
}  // namespace

void TriggerLoad::start() {
  if (go) go->setActive(false);
}

void TriggerLoad::update() {
  SceneObject* section = go.get();
  if (!active || !section || !section->activeInHierarchy() || time().frameCount() % kLookEvery != 0) return;
  const Camera* cam = Camera::main(engine());
  if (!cam) return;
  const float view = 2 * cam->halfWidth(cam->outputWidth, cam->outputHeight);
  float left = cam->transform().position().x - view / 2;
  // The camera watches the player's car; other cars (a race's opponents) still drive through what
  // lies behind it, so each of them holds a view's worth of the road around it awake as well.
  const GameController* gc = GameController::instance.get();
  const SceneObject* own = gc && gc->_car ? &rootOf(*gc->_car) : nullptr;
  for (const SceneObject* car : engine().findObjectsWithTag("Player"))
    if (&rootOf(*car) != own) left = std::min(left, car->transform().position().x - view / 2);
  const float sleepLine = left - view * kSleepViews;
  const float wakeLine = left - view * kSleepViews / 2;

  // Waking first, in the order they fell asleep: each goes on as it was.
  std::erase_if(sleepers_, [&](const Sleeper& s) {
    SceneObject* o = s.obj.get();
    if (!o) return true;
    if (s.reach < wakeLine) return false;
    o->setActive(true);
    return true;
  });
  // A copy: sleeping an object changes nothing in the list, but a hook woken above might.
  std::vector<SceneObject*> held = section->children();
  for (SceneObject* o : held) {
    if (!o->activeSelf() || o->isDestroyed()) continue;
    float reach = rightmost(*o) + kObjectReach;
    // A sequence stops with its object, so an object in the middle of one stays awake.
    if (!(reach < sleepLine) || engine().hasSequencesBelow(*o)) continue;
    sleepers_.push_back({o, reach});
    o->setActive(false);
  }
}

void TriggerLoad::onTriggerEnter2D(Collider2D& other) {
  if (active || other.layer() != 8) return;
  if (go) go->setActive(true);
  active = true;
}

}  // namespace um
