#include "creatures/TntBox.h"

#include "creatures/Zombie.h"
#include "gameplay/GameController.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

void TntBox::start() { gc = GameController::instance; }

void TntBox::releaseArea() {
  if (body) destroy(*body);
  if (SceneObject* a = area.get()) {
    a->setActive(true);
    a->setParent(nullptr);
  }
}

void TntBox::DestroyBox() {
  releaseArea();
  live = false;
  destroy(gameObject());
  if (gc) {
    gc->StartSlowMo();
    gc->sc_dest = StoreKeys::saturatingAdd(gc->sc_dest, 1);  // directly: no multiplier, and also after the run has ended
    gc->CamShake();
    gc->PlayVibrate();
  }
}

void TntBox::onCollisionEnter2D(const Collision2D& c) {
  if (!live) return;
  // The speed after the contact decides a hard hit; read it before the body may go below.
  float speed = body ? body->velocity().length() : 0.0f;
  if (c.collider && Zombie::isCarLayer(c.collider->layer())) {
    releaseArea();
    live = false;
    if (gc) {
      gc->StartSlowMo();
      gc->CamShake();
    }
    destroy(gameObject());
  }
  if (speed >= kHardSpeed) DestroyBox();
}

}  // namespace um
