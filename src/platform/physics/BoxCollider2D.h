/*
 * Describes a box by its full width and height, 1 by 1 by default, for the shape builder to read.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace um {

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  explicit BoxCollider2D(Vec2 size) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

 protected:
  void buildShape(ShapeBuilder& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace um
