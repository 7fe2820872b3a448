#include "platform/render/Triangulate.h"

#include <algorithm>
#include <iterator>

namespace um {
namespace {

bool lexLess(Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

float cross3(Vec2 a, Vec2 b, Vec2 c) { return Vec2::cross(b - a, c - b); }

// Counter-clockwise polygon given by idx (distinct consecutive points). Returns false when it is
// not monotone along x, leaving `out` untouched.
bool triangulateMonotone(const std::vector<Vec2>& p, const std::vector<int>& idx, std::vector<int>& out) {
  const int n = static_cast<int>(idx.size());
  int lo = 0, hi = 0;
  for (int i = 1; i < n; ++i) {
    if (lexLess(p[idx[i]], p[idx[lo]])) lo = i;
    if (lexLess(p[idx[hi]], p[idx[i]])) hi = i;
  }
  if (lo == hi) return true;  // every point the same: nothing to fill
  // Counter-clockwise from the leftmost point: the lower chain runs right, the upper back left.
  std::vector<int> chain(n, 0);  // 0 lower, 1 upper
  for (int i = lo; i != hi; i = (i + 1) % n) {
    int nx = (i + 1) % n;
    if (!lexLess(p[idx[i]], p[idx[nx]])) return false;
    chain[nx] = 0;
  }
  for (int i = hi; i != lo; i = (i + 1) % n) {
    int nx = (i + 1) % n;
    if (!lexLess(p[idx[nx]], p[idx[i]])) return false;
    chain[nx] = 1;
  }
  chain[lo] = 0;
  chain[hi] = 1;
  // Merge the two chains (both rising in x) into one order along x.
  std::vector<int> lower, upper;
  for (int i = (lo + 1) % n; i != hi; i = (i + 1) % n) lower.push_back(i);
  for (int i = (lo + n - 1) % n; i != hi; i = (i + n - 1) % n) upper.push_back(i);
  std::vector<int> order;
  order.reserve(n);
  order.push_back(lo);
  std::merge(lower.begin(), lower.end(), upper.begin(), upper.end(), std::back_inserter(order),
             [&](int x, int y) { return lexLess(p[idx[x]], p[idx[y]]); });
  order.push_back(hi);
  auto P = [&](int k) { return p[idx[k]]; };
  auto emit = [&](int x, int y, int z) {
    out.push_back(idx[x]);
    out.push_back(idx[y]);
    out.push_back(idx[z]);
  };
  std::vector<int> stack{order[0], order[1]};
  for (int j = 2; j < n - 1; ++j) {
    int u = order[j];
    if (chain[u] != chain[stack.back()]) {
      for (size_t i = 0; i + 1 < stack.size(); ++i) emit(u, stack[i], stack[i + 1]);
      int prev = order[j - 1];
      stack.assign({prev, u});
    } else {
      int last = stack.back();
      stack.pop_back();
      while (!stack.empty()) {
        int top = stack.back();
        float c = chain[u] == 0 ? cross3(P(top), P(last), P(u)) : cross3(P(u), P(last), P(top));
        if (c <= 0) break;
        emit(top, last, u);
        last = top;
        stack.pop_back();
      }
      stack.push_back(last);
      stack.push_back(u);
    }
  }
  int u = order[n - 1];
  for (size_t i = 0; i + 1 < stack.size(); ++i) emit(u, stack[i], stack[i + 1]);
  return true;
}

bool pointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::cross(b - a, p - a) >= 0 && Vec2::cross(c - b, p - b) >= 0 && Vec2::cross(a - c, p - c) >= 0;
}

void earClip(const std::vector<Vec2>& p, std::vector<int> ring, std::vector<int>& out) {
  int guard = 0;
  size_t i = 0;
  while (ring.size() > 3) {
    size_t n = ring.size();
    size_t i0 = (i + n - 1) % n, i2 = (i + 1) % n;
    Vec2 a = p[ring[i0]], b = p[ring[i]], c = p[ring[i2]];
    bool ear = Vec2::cross(b - a, c - b) > 0;
    if (ear) {
      for (size_t k = 0; k < n && ear; ++k) {
        if (k == i0 || k == i || k == i2) continue;
        Vec2 q = p[ring[k]];
        if (q == a || q == b || q == c) continue;
        if (pointInTriangle(q, a, b, c)) ear = false;
      }
    }
    if (ear || guard > static_cast<int>(n)) {
      out.push_back(ring[i0]);
      out.push_back(ring[i]);
      out.push_back(ring[i2]);
      ring.erase(ring.begin() + static_cast<long>(i));
      guard = 0;
      if (i >= ring.size()) i = 0;
    } else {
      ++guard;
      i = (i + 1) % n;
    }
  }
  if (ring.size() == 3) out.insert(out.end(), ring.begin(), ring.end());
}

}  // namespace

float signedArea2(const std::vector<Vec2>& p) {
  float s = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) s += Vec2::cross(p[i], p[(i + 1) % n]);
  return s;
}

std::vector<int> triangulatePolygon(const std::vector<Vec2>& polygon) {
  std::vector<int> idx;
  idx.reserve(polygon.size());
  for (int i = 0; i < static_cast<int>(polygon.size()); ++i)
    if (idx.empty() || !(polygon[idx.back()] == polygon[i])) idx.push_back(i);
  while (idx.size() > 1 && polygon[idx.front()] == polygon[idx.back()]) idx.pop_back();
  std::vector<int> out;
  if (idx.size() < 3) return out;
  std::vector<Vec2> pts;
  pts.reserve(idx.size());
  for (int i : idx) pts.push_back(polygon[i]);
  if (signedArea2(pts) < 0) std::reverse(idx.begin(), idx.end());
  out.reserve((idx.size() - 2) * 3);
  if (!triangulateMonotone(polygon, idx, out)) earClip(polygon, idx, out);
  return out;
}

}  // namespace um
