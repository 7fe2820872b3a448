/*
 * Emits the box centred on its own origin as half extents: size {1, 1} becomes {0.5, 0.5}.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/ShapeBuilder.h"

namespace um {

void BoxCollider2D::setSize(Vec2 s) {
  size_ = s;
  shapeChanged();
}

void BoxCollider2D::buildShape(ShapeBuilder& out) const { out.box({0, 0}, {size_.x * 0.5f, size_.y * 0.5f}); }

}  // namespace um
