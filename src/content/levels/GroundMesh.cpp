#include "content/levels/GroundMesh.h"

namespace um {

GroundMesh buildGroundMesh(const std::vector<std::vector<Vec2>>& pieces, float bottom) {
  GroundMesh m;
  for (const auto& top : pieces) {
    const int n = static_cast<int>(top.size());
    if (n < 2) continue;
    const int base = static_cast<int>(m.vertices.size());
    for (Vec2 p : top) m.vertices.push_back(p);
    for (Vec2 p : top) m.vertices.push_back({p.x, bottom});
    for (int i = 0; i + 1 < n; ++i) {
      int t0 = base + i, t1 = base + i + 1, b0 = base + n + i, b1 = base + n + i + 1;
      // Counter-clockwise: down the left side, along the bottom, up and back along the top.
      m.indices.insert(m.indices.end(), {t0, b0, b1, t0, b1, t1});
    }
  }
  return m;
}

}  // namespace um
