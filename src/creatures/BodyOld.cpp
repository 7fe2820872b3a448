/*
 * Each contact updates silaUdara, and the checks after it compare that value with separate limits,
 * so one hit can have several effects. Bleed() runs over several frames with attack as its lock,
 * then starts LayerChange().
 */
#include "creatures/BodyOld.h"

#include <cmath>

#include "creatures/Enemy.h"
#include "platform/core/Scene.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

// Only motion along the normal counts: normal {0, 1}, velocity {3, -4} and mass 2 give 8, enough
// to drop a hanging figure but not to tear the part off.
float BodyOld::impact(Vec2 normal, Vec2 velocity, float mass) {
  return std::fabs(Vec2::dot(normal, velocity)) * mass;
}

void BodyOld::start() {
  _body = getComponent<Rigidbody2D>();
  _sprite = getComponent<SpriteRenderer>();
  // Replaces any value set before start; it is the highest impact that still flashes.
  _forceBounce = 5;
  if (_enemy && _enemy->_fallen && gameObject().name == "spine1" && _body) _body->addForce({0, 500});
}

void BodyOld::onCollisionEnter2D(const Collision2D& c) {
  SceneObject* other = c.collider ? &c.collider->gameObject() : nullptr;
  if (other && _enemy) {
    // Parts of the same figure never count (their collisions are off anyway).
    Enemy* e = other->getComponent<Enemy>();
    if (!e) e = other->getComponentInParent<Enemy>();
    if (e == _enemy.get()) return;
  }
  if (!c.contacts.empty() && _body) silaUdara = impact(c.contacts[0].normal, _body->velocity(), _body->mass());
  // The sleep flag belongs to the figure, so the first part to touch something knocks it out for
  // all.
  if (_enemy && (!other || !other->compareTag("Concrete")) && !_enemy->sleep) {
    _enemy->WakeUpEnemy(false);
    _enemy->OffRun();
    _enemy->sleep = true;
  }
  if (tears(silaUdara)) {
    if (auto* h = getComponent<HingeJoint2D>()) {
      h->setEnabled(false);
      destroy(*h);
      destroy(gameObject(), 5);
    }
  }
  if (dropsHanging(silaUdara) && _enemy && _enemy->hang) _enemy->OffHang();
  if (silaUdara <= _forceBounce || attack) {
    float v = _body ? _body->velocity().lengthSquared() : 0.0f;
    startSequence(Bleed(v));
  }
}

Task BodyOld::Bleed(float /*velocity*/) {
  // A contact during a flash ends here, so `was` never records a tinted colour.
  if (attack) co_return;
  attack = true;
  Color was = _sprite ? _sprite->color : Color::white();
  const Color steps[] = {{1, 1, 1, 1}, {1, 0.75f, 0.75f, 1}, {1, 0, 0, 1}, {1, 0.25f, 0.25f, 1}};
  for (const Color& col : steps) {
    if (_sprite) _sprite->color = col;
    co_await WaitSeconds{0.05f};
  }
  // Read after the flash, so a contact made meanwhile decides whether the fixed joint goes.
  if (silaUdara > 1) {
    if (auto* f = getComponent<FixedJoint2D>()) {
      f->setEnabled(false);
      destroy(*f);
    }
  }
  if (_sprite) _sprite->color = was;
  attack = false;
  if (!_layerchange) startSequence(LayerChange());
}

Task BodyOld::LayerChange() {
  co_await WaitSeconds{1.0f};
  gameObject().layer = kFlashedLayer;
  _layerchange = true;
}

}  // namespace um
