/*
 * Describes a circle by its radius alone; the default of 0.5 makes it as wide as the default box
 * collider.
 */
#pragma once
#include "platform/physics/Collider2D.h"

namespace um {

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  explicit CircleCollider2D(float radius) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  void buildShape(ShapeBuilder& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace um
