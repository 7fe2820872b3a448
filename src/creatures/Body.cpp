/*
 * Places the splash at the part's own position and rotation, not at the contact point.
 */
#include "creatures/Body.h"

#include "platform/core/Scene.h"

namespace um {

void Body::onCollisionEnter2D(const Collision2D&) {
  if (!blood) return;
  scene().instantiate(blood, transform().position(), transform().rotation());
}

}  // namespace um
