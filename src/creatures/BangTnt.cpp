/*
 * start() sets two timers, so the push ends long before the object goes; a zombie entering the
 * trigger in between still gets BangZombie().
 */
#include "creatures/BangTnt.h"

#include "creatures/Zombie.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"

namespace um {

void BangTnt::start() {
  invoke([this] {
    if (_eff) destroy(*_eff);
  }, kPushSeconds, "push");
  destroy(gameObject(), kLifeSeconds);
}

void BangTnt::onTriggerEnter2D(Collider2D& other) {
  SceneObject& o = other.gameObject();
  if (!o.compareTag("Zombie")) return;
  if (auto* z = o.getComponent<Zombie>()) z->BangZombie();
}

}  // namespace um
