/*
 * Replaces a spline's whole content with the given points, in order and at z 0.
 */
#include "editor/LevelSpline.h"

namespace um {

void layTerrain(Spline& s, const std::vector<Point>& points) {
  const int n = static_cast<int>(points.size());
  s.clear();
  for (int i = 0; i < n; ++i) {
    const Point& p = points[static_cast<size_t>(i)];
    s.insertPointAt(i, {p.x, p.y, 0});
    // With 5 points, 0 to 2 are continuous and 3 and 4 linear; with two or fewer, all are linear.
    if (i < n - 2) {
      s.setTangentMode(i, TangentMode::Continuous);
      s.setLeftTangent(i, {-1, 0, 0});
      s.setRightTangent(i, {1, 0, 0});
    } else {
      s.setTangentMode(i, TangentMode::Linear);
    }
  }
}

}  // namespace um
