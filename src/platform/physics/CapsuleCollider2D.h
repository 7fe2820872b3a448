#pragma once
// A box with round ends: `size` is the whole extent, the ends round along `direction`.
#include "platform/physics/Collider2D.h"

namespace um {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  CapsuleCollider2D() = default;
  explicit CapsuleCollider2D(Vec2 size, CapsuleDirection2D d = CapsuleDirection2D::Vertical) : size_(size), direction_(d) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D d);

 protected:
  void buildShape(ShapeBuilder& out) const override;

 private:
  Vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace um
