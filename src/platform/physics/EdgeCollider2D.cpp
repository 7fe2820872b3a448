/*
 * Stores the points of an open line, a level segment of length 1 by default, and emits them as a
 * polyline.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace um {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0}, {0.5f, 0}} {}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::buildShape(ShapeBuilder& out) const { out.polyline(points_); }

}  // namespace um
