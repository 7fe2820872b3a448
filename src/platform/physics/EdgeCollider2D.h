#pragma once
// An open line of segments that collides from both sides.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace um {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();  // (-0.5, 0) to (0.5, 0)
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

 protected:
  void buildShape(ShapeBuilder& out) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace um
