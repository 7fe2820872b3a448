/*
 * Contacts go through breaksOnContact() and lead to Break() while the crate is live. Separately,
 * update() switches off joints whose connected body is gone.
 */
#include "creatures/EmptyBox.h"

#include "gameplay/GameController.h"
#include "platform/core/Scene.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

// With forceDest 10, wood that is not hard breaks on layer 8 at any speed, and hard wood only from
// speed 10.
bool EmptyBox::breaksOnContact(bool isWood, bool isHard, float forceDest, int layer, float speed) {
  if (isWood) {
    bool byCar = !isHard && layer == 8;  // a wheel alone (layer 9) does not break wood
    return byCar || speed >= forceDest;
  }
  return layer == 8 || layer == 9 || speed >= kPlainBreakSpeed;
}

void EmptyBox::start() {
  joint.clear();
  for (auto* j : gameObject().getComponents<FixedJoint2D>()) joint.push_back(j);
  isJoint = !joint.empty();
}

void EmptyBox::update() {
  if (!isJoint) return;
  for (auto& j : joint)
    if (j && j->enabled() && !j->connectedBody()) j->setEnabled(false);
}

void EmptyBox::Break() {
  if (SceneObject* a = area.get()) {
    a->setActive(true);
    destroy(*a, 1.0f);
    // Detached so that the debris outlasts the crate, which is destroyed below.
    a->setParent(nullptr);
  }
  // Further contacts of a crate already breaking are ignored, which keeps the score to one.
  live = false;
  destroy(gameObject());
  if (GameController::instance) GameController::instance->ScoreUpDest();
}

void EmptyBox::onCollisionEnter2D(const Collision2D& c) {
  if (!live) return;
  // No collider gives -1, which matches neither layer, so speed alone decides.
  int layer = c.collider ? c.collider->layer() : -1;
  float speed = body ? body->velocity().length() : 0.0f;
  // Both tests may pass in one contact; the crate still breaks, and scores, once.
  if (breaksOnContact(isWood, isHard, force_dest, layer, speed)) Break();
}

}  // namespace um
