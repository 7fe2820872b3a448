/*
 * Emits a circle about the collider's own origin, and reports each new radius as a shape change.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace um {

void CircleCollider2D::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

void CircleCollider2D::buildShape(ShapeBuilder& out) const { out.circle({0, 0}, radius_); }

}  // namespace um
