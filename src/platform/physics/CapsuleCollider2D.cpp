#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
  // One convex piece of eight points (each round end in three facets) instead of a box and two
  // circles: a third of the contacts for the ragdolls that are built of capsules.
  std::vector<Vec2> pts;
  for (int end = 0; end < 2; ++end) {
    float sgn = end == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 4; ++k) {
      float a = static_cast<float>(k) * kPi / 3;  // 0, 60, 120, 180 degrees
      // Points on a slightly larger circle, so the facets' middles lie on the true outline.
      float rr = r / std::cos(kPi / 6) * (k == 0 || k == 3 ? std::cos(kPi / 6) : 1.0f);
      Vec2 p{rr * std::cos(a) * sgn, half * sgn + rr * std::sin(a) * sgn};
      pts.push_back(vertical ? p : Vec2{p.y, -p.x});
    }
  }
  out.convex(pts);
}

}  // namespace um
