/*
 * Drives one dust emitter for a back wheel from physics callbacks. The emitter is made hidden at
 * start, update turns body speed into engineRevs, and each ground contact moves the emitter there
 * and sets its rate from the latest revs.
 */
#include "gameplay/WheelsParticle.h"

#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"

namespace um {

void WheelsParticle::start() {
  if (!circle) circle = getComponent<CircleCollider2D>();
  if (particle) {
    _part = &scene().instantiate(particle, transform().position(), 0);
    _part_sys = _part->getComponentInChildren<ParticleEmitter>(true);
  }
  if (circle) c_body2d = circle->attachedRigidbody();
  if (_part) _part->setActive(false);
}

// At exhaustRate 1, a speed of 4 gives 40 revs and 20 particles per second; the cap of 80 is
// reached at speed 16.
float WheelsParticle::dustRate() const {
  // A crawl raises a little dust, full speed a cloud.
  return std::min(engineRevs * exhaustRate * 0.5f, 80.0f);
}

void WheelsParticle::update() {
  if (Rigidbody2D* b = c_body2d.get()) engineRevs = b->velocity().length() * 10;
}

void WheelsParticle::touch(const Collision2D& c) {
  if (!isBack || !c.gameObject().compareTag("Concrete") || !_part) return;
  if (!c.contacts.empty()) {
    Vec2 p = c.contacts.front().point;
    _part->transform().setPosition({p.x, p.y, 0});
  }
  // The dust shows while the wheel rolls on the ground.
  if (!_part->activeSelf()) _part->setActive(true);
  if (ParticleEmitter* e = _part_sys.get()) e->emissionRate = dustRate();
}

void WheelsParticle::onCollisionExit2D(const Collision2D& c) {
  if (!isBack || !c.gameObject().compareTag("Concrete")) return;
  // Only the rate drops: the object stays active, so dust already in the air can fade out.
  if (ParticleEmitter* e = _part_sys.get()) e->emissionRate = 0;
}

void WheelsParticle::onDestroy() {
  if (_part) destroy(*_part, 2);  // let the last puffs fade
}

}  // namespace um
