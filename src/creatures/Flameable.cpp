/*
 * Makes the flame object once in start and parks it inactive. A trigger contact only sets the flag
 * and the timer; the next update shows the flame, or hides it once the time is up.
 */
#include "creatures/Flameable.h"

#include "creatures/OnFlame.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

void Flameable::start() {
  if (!flame) return;
  SceneObject& f = scene().instantiate(flame, transform().position(), 0);
  if (auto* on = f.getComponent<OnFlame>()) on->body = getComponent<Rigidbody2D>();
  f.setActive(false);
  _flame = f;
}

void Flameable::onTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().compareTag("Flame")) return;
  isFlame = true;
  // Set afresh on each touch, not added to: a touch with 3 s left gives 10 s again, not 13.
  timer_flm = kBurnSeconds;
}

void Flameable::update() {
  timer_flm -= time().deltaTime();
  if (!isFlame) return;
  if (timer_flm > 0) {
    if (_flame && !_flame->activeSelf()) _flame->setActive(true);
  } else {
    if (_flame) _flame->setActive(false);
    isFlame = false;
  }
}

}  // namespace um
