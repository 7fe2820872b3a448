#pragma once
// ShapeBuilder: what a collider uses to describe its shape. It takes points in the collider's own
// space, applies the offset, the object's scale and the pose relative to the body, and turns them
// into Box2D shapes that the world makes fixtures of. Used inside the engine only.
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace um {

class ShapeBuilder {
 public:
  ShapeBuilder(Vec2 offset, Vec2 scale, const b2Transform& toBody, bool solidLoops)
      : offset_(offset), scale_(scale), toBody_(toBody), solidLoops_(solidLoops) {}

  void box(Vec2 center, Vec2 halfExtents, float angleDegrees = 0);
  void circle(Vec2 center, float radius);
  void convex(const std::vector<Vec2>& points);      // up to 8 points, any order
  void loop(const std::vector<Vec2>& closedPath);    // a chain loop when solid, else convex pieces
  void polyline(const std::vector<Vec2>& points);    // two-sided segments

  std::vector<std::unique_ptr<b2Shape>>& shapes() { return shapes_; }
  bool hasChains() const { return hasChains_; }
  Vec2 toBody(Vec2 local) const;

 private:
  float scaleRadius(float r) const;
  void addConvexBodySpace(std::vector<Vec2> pts);

  Vec2 offset_;
  Vec2 scale_;
  b2Transform toBody_;
  bool solidLoops_;
  bool hasChains_ = false;
  std::vector<std::unique_ptr<b2Shape>> shapes_;
};

}  // namespace um
