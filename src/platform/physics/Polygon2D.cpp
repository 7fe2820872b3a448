/*
 * Turns arbitrary point paths into convex counter-clockwise pieces. Paths are plain vectors and
 * nothing is kept between calls. decompose() makes the winding counter-clockwise, returns a small
 * convex path whole, and otherwise has triangulate() cut ears, then joins the triangles again
 * wherever isConvex() accepts the result. The turn tests share one cross product, positive for a
 * left turn, so they depend on that winding.
 */
#include "platform/physics/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace um::polygon2d {
namespace {
float cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::cross(a - o, b - o); }

bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Inclusive of the edges: a vertex touching an ear's edge makes it no ear.
  const float eps = -1e-7f;
  return cross(a, b, p) >= eps && cross(b, c, p) >= eps && cross(c, a, p) >= eps;
}
}  // namespace

// Shoelace sum, kept in double so that large coordinates do not cancel badly. For the unit square
// around the origin each edge adds 0.5, so the sum is 2 and the area 1.
float signedArea(const std::vector<Vec2>& p) {
  double a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % n];
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return static_cast<float>(a * 0.5);
}

std::vector<Vec2> clean(const std::vector<Vec2>& path, float minDistance) {
  std::vector<Vec2> out;
  float d2 = minDistance * minDistance;
  for (Vec2 p : path) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && (p - out.back()).lengthSquared() <= d2) continue;
    out.push_back(p);
  }
  while (out.size() > 1 && (out.front() - out.back()).lengthSquared() <= d2) out.pop_back();
  // Collinear points add nothing and make ears of zero area.
  bool changed = true;
  // An erase shifts the next point into slot i and the loop steps past it, so passes repeat until
  // one removes nothing. Three points are left alone however flat they are.
  while (changed && out.size() > 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() > 3; ++i) {
      Vec2 a = out[(i + out.size() - 1) % out.size()], b = out[i], c = out[(i + 1) % out.size()];
      float len = (c - a).length();
      // The cross product over the length of a-c is b's distance from that line. Coinciding
      // neighbours (len 0) get in too, but the dot product below then keeps the point as a spike.
      if (len <= 0 || std::fabs(cross(a, b, c)) / len < minDistance * 0.1f) {
        // Only a point between its neighbours (not a spike going back) is dropped silently.
        if (Vec2::dot(b - a, c - b) >= 0) {
          out.erase(out.begin() + static_cast<long>(i));
          changed = true;
        }
      }
    }
  }
  return out;
}

// Accepts straight corners within a small tolerance, but a clockwise path fails at its first real
// corner.
bool isConvex(const std::vector<Vec2>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-6f) return false;
  return true;
}

bool contains(const std::vector<Vec2>& p, Vec2 q) {
  bool in = false;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
    // The two strict comparisons count a vertex at q's height for one side only and skip
    // horizontal edges, so the division below never sees a zero height.
    if ((p[i].y > q.y) != (p[j].y > q.y) &&
        q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
      in = !in;
  }
  return in;
}

std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& p) {
  std::vector<std::vector<int>> tris;
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  // Each pass removes exactly one index, by an ear or by the fallback, so the loop ends and n
  // points give at most n - 2 triangles.
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < m; ++i) {
      int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      if (cross(p[a], p[b], p[c]) <= 1e-9f) continue;  // reflex or flat
      bool blocked = false;
      for (int k : idx) {
        if (k == a || k == b || k == c) continue;
        // Points that repeat a corner's position would count as inside, because inTriangle
        // includes the edges, and would block the ear.
        if (p[k] == p[a] || p[k] == p[b] || p[k] == p[c]) continue;
        if (inTriangle(p[k], p[a], p[b], p[c])) {
          blocked = true;
          break;
        }
      }
      if (blocked) continue;
      tris.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Not a simple polygon (it crosses itself): drop the flattest corner and carry on, so that a
      // bad path still gives a usable collider.
      size_t best = 0;
      float bestArea = 1e30f;
      for (size_t i = 0; i < m; ++i) {
        float ar = std::fabs(cross(p[idx[(i + m - 1) % m]], p[idx[i]], p[idx[(i + 1) % m]]));
        if (ar < bestArea) {
          bestArea = ar;
          best = i;
        }
      }
      idx.erase(idx.begin() + static_cast<long>(best));
    }
  }
  if (idx.size() == 3 && cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 1e-9f) tris.push_back(idx);
  return tris;
}

std::vector<std::vector<Vec2>> decompose(const std::vector<Vec2>& path, int maxVertices) {
  std::vector<Vec2> p = path;
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  std::vector<std::vector<Vec2>> out;
  if (p.size() < 3) return out;
  if (static_cast<int>(p.size()) <= maxVertices && isConvex(p)) {
    out.push_back(p);
    return out;
  }
  std::vector<std::vector<int>> polys = triangulate(p);
  // Merge neighbours across a shared edge while the result stays convex and small enough.
  auto toPoints = [&](const std::vector<int>& ids) {
    std::vector<Vec2> pts;
    for (int i : ids) pts.push_back(p[static_cast<size_t>(i)]);
    return pts;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const auto& P = polys[i];
        const auto& Q = polys[j];
        // The shared edge's two vertices occur in both pieces, hence the - 2: two triangles make 3
        // + 3 - 2 = 4 points.
        if (static_cast<int>(P.size() + Q.size()) - 2 > maxVertices) continue;
        for (size_t a = 0; a < P.size() && !merged; ++a) {
          int u = P[a], v = P[(a + 1) % P.size()];
          for (size_t b = 0; b < Q.size(); ++b) {
            // Both pieces run counter-clockwise, so a shared edge appears in Q in the opposite
            // direction. With P = {0,1,2} and Q = {0,2,3} it is 2-0 in P and 0-2 in Q, and R
            // becomes {0,1,2,3}.
            if (Q[b] != v || Q[(b + 1) % Q.size()] != u) continue;
            std::vector<int> R;
            for (size_t k = 0; k < P.size(); ++k) R.push_back(P[(a + 1 + k) % P.size()]);  // v .. u
            for (size_t k = 2; k < Q.size(); ++k) R.push_back(Q[(b + k) % Q.size()]);      // after u .. before v
            if (isConvex(toPoints(R))) {
              polys[i] = std::move(R);
              // P and Q refer into polys, so after this erase the merged flag ends all the loops
              // and the search starts over.
              polys.erase(polys.begin() + static_cast<long>(j));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
  for (auto& ids : polys) out.push_back(toPoints(ids));
  return out;
}

}  // namespace um::polygon2d
