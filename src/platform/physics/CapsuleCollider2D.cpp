#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>

#include "platform/physics/ShapeBuilder.h"

namespace um {

void CapsuleCollider2D::setSize(Vec2 s) {
  size_ = s;
  shapeChanged();
}
void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
  direction_ = d;
  shapeChanged();
}

void CapsuleCollider2D::buildShape(ShapeBuilder& out) const {
  // Box2D has no capsule: a box between two circles gives the same outline.
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  float across = vertical ? size_.x : size_.y;
  float along = vertical ? size_.y : size_.x;
  float r = across * 0.5f;
  float half = std::max(0.0f, along * 0.5f - r);
  if (half <= 0.001f) {
    out.circle({0, 0}, std::max(r, along * 0.5f));
    return;
  }
  Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
  out.circle(axis * half, r);
  out.circle(axis * -half, r);
  out.box({0, 0}, vertical ? Vec2{r, half} : Vec2{half, r});
}

}  // namespace um
