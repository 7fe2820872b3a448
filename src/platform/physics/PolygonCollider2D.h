#pragma once
// A polygon with one or more closed paths. On a static collider every path is a solid loop (a Box2D
// chain, one-sided from the outside, whatever the winding); on a body that moves, or on a trigger,
// each path is split into convex pieces of at most 8 vertices.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace um {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();  // one path: the unit square around the origin
  int pathCount() const { return static_cast<int>(paths_.size()); }
  void setPathCount(int n);
  const std::vector<Vec2>& getPath(int index) const;
  void setPath(int index, std::vector<Vec2> points);  // index == pathCount() appends
  void setPaths(std::vector<std::vector<Vec2>> paths);
  const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
  int totalPointCount() const;

 protected:
  void buildShape(ShapeBuilder& out) const override;
  bool containsByPath(Vec2 localPoint, bool& inside) const override;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  std::vector<std::vector<Vec2>> paths_;
  // Each path's bounding box, made again when the paths change: a point query skips the paths it
  // lies outside of (a level's ground has thousands of points).
  mutable std::vector<Bounds> bounds_;
  mutable bool boundsStale_ = true;
};

}  // namespace um
