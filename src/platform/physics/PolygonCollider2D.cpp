/*
 * Holds the collider's outline as a list of local paths, a unit square by default. Changing the
 * paths marks the cached bounds stale and calls shapeChanged(). buildShape() hands the paths to
 * the ShapeBuilder as loops, while containsByPath() answers point tests straight from the paths,
 * using the bounds to skip work.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Polygon2D.h"
#include "platform/physics/ShapeBuilder.h"

namespace um {

PolygonCollider2D::PolygonCollider2D() { paths_.push_back({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}); }

void PolygonCollider2D::setPathCount(int n) {
  if (n < 0) {
    Log::error("polygon collider: path count ", n, " is negative");
    return;
  }
  paths_.resize(static_cast<size_t>(n));
  boundsStale_ = true;
  shapeChanged();
}

const std::vector<Vec2>& PolygonCollider2D::getPath(int index) const {
  static const std::vector<Vec2> kNone;
  if (index < 0 || index >= pathCount()) {
    Log::error("polygon collider: no path ", index, " (", pathCount(), " paths)");
    return kNone;
  }
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::setPath(int index, std::vector<Vec2> points) {
  if (index < 0 || index > pathCount()) {
    Log::error("polygon collider: cannot set path ", index, " of ", pathCount());
    return;
  }
  // An index equal to the count appends a path; anything further is refused above, so no gaps
  // arise.
  if (index == pathCount()) paths_.emplace_back();
  paths_[static_cast<size_t>(index)] = std::move(points);
  boundsStale_ = true;
  shapeChanged();
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> paths) {
  paths_ = std::move(paths);
  boundsStale_ = true;
  shapeChanged();
}

int PolygonCollider2D::totalPointCount() const {
  int n = 0;
  for (auto& p : paths_) n += static_cast<int>(p.size());
  return n;
}

void PolygonCollider2D::buildShape(ShapeBuilder& out) const {
  for (auto& p : paths_)
    if (p.size() >= 3) out.loop(p);
}

// The result goes into inside; the return value is always true. A point in both an outer path and
// its hole flips inside twice and ends up outside.
bool PolygonCollider2D::containsByPath(Vec2 local, bool& inside) const {
  // Even-odd over all paths: a path inside another is a hole.
  inside = false;
  // Bounds are rebuilt on the first test after a change, so several edits in a row cost one
  // rebuild.
  if (boundsStale_) {
    bounds_.clear();
    for (auto& p : paths_) {
      Bounds b{p.empty() ? Vec2{} : p.front(), p.empty() ? Vec2{} : p.front()};
      for (Vec2 v : p) {
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y)};
      }
      // Empty and too short paths get an entry as well, which keeps bounds_[i] matched to
      // paths_[i].
      bounds_.push_back(b);
    }
    boundsStale_ = false;
  }
  for (size_t i = 0; i < paths_.size(); ++i) {
    const auto& p = paths_[i];
    const Bounds& b = bounds_[i];
    // Only a point that is plainly outside is skipped; a NaN anywhere falls through to the test.
    if (local.x < b.min.x || local.x > b.max.x || local.y < b.min.y || local.y > b.max.y) continue;
    if (p.size() >= 3 && polygon2d::contains(p, local)) inside = !inside;
  }
  return true;
}

}  // namespace um
