#include "platform/render/Triangulate.h"

#include <algorithm>
#include <cmath>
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

// Ear clipping over a linked ring, with the points bucketed in a grid so that an ear test looks
// only at the points near the ear: long profiles (thousands of points) stay fast.
void earClip(const std::vector<Vec2>& p, const std::vector<int>& ringIdx, std::vector<int>& out) {
  const int n = static_cast<int>(ringIdx.size());
  std::vector<int> prev(static_cast<size_t>(n)), next(static_cast<size_t>(n));
  std::vector<char> removed(static_cast<size_t>(n), 0);
  Vec2 mn = p[static_cast<size_t>(ringIdx[0])], mx = mn;
  for (int i = 0; i < n; ++i) {
    prev[static_cast<size_t>(i)] = (i + n - 1) % n;
    next[static_cast<size_t>(i)] = (i + 1) % n;
    Vec2 q = p[static_cast<size_t>(ringIdx[static_cast<size_t>(i)])];
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  auto P = [&](int i) { return p[static_cast<size_t>(ringIdx[static_cast<size_t>(i)])]; };
  // Grid of roughly two points per cell.
  const float w = std::max(mx.x - mn.x, 1e-6f), h = std::max(mx.y - mn.y, 1e-6f);
  const float cell = std::max(std::sqrt(w * h / static_cast<float>(n) * 2), std::max(w, h) / 4096);
  const int gw = std::max(1, static_cast<int>(w / cell) + 1), gh = std::max(1, static_cast<int>(h / cell) + 1);
  std::vector<std::vector<int>> grid(static_cast<size_t>(gw) * static_cast<size_t>(gh));
  auto cx = [&](float x) { return std::clamp(static_cast<int>((x - mn.x) / cell), 0, gw - 1); };
  auto cy = [&](float y) { return std::clamp(static_cast<int>((y - mn.y) / cell), 0, gh - 1); };
  for (int i = 0; i < n; ++i) grid[static_cast<size_t>(cy(P(i).y)) * gw + cx(P(i).x)].push_back(i);

  auto isEar = [&](int ia, int ib, int ic) {
    Vec2 a = P(ia), b = P(ib), c = P(ic);
    if (Vec2::cross(b - a, c - b) <= 0) return false;
    int x0 = cx(std::min({a.x, b.x, c.x})), x1 = cx(std::max({a.x, b.x, c.x}));
    int y0 = cy(std::min({a.y, b.y, c.y})), y1 = cy(std::max({a.y, b.y, c.y}));
    for (int gy = y0; gy <= y1; ++gy)
      for (int gx = x0; gx <= x1; ++gx)
        for (int k : grid[static_cast<size_t>(gy) * gw + gx]) {
          if (removed[static_cast<size_t>(k)] || k == ia || k == ib || k == ic) continue;
          Vec2 q = P(k);
          if (q == a || q == b || q == c) continue;
          if (pointInTriangle(q, a, b, c)) return false;
        }
    return true;
  };
  auto clip = [&](int i) {
    int a = prev[static_cast<size_t>(i)], c = next[static_cast<size_t>(i)];
    out.insert(out.end(), {ringIdx[static_cast<size_t>(a)], ringIdx[static_cast<size_t>(i)], ringIdx[static_cast<size_t>(c)]});
    next[static_cast<size_t>(a)] = c;
    prev[static_cast<size_t>(c)] = a;
    removed[static_cast<size_t>(i)] = 1;
    return c;
  };
  int remaining = n, cur = 0, stop = 0;
  while (remaining > 3) {
    int a = prev[static_cast<size_t>(cur)], c = next[static_cast<size_t>(cur)];
    if (isEar(a, cur, c)) {
      cur = stop = clip(cur);
      --remaining;
      continue;
    }
    cur = c;
    if (cur == stop) {  // a whole lap without an ear: degenerate input, clip anyway to finish
      cur = stop = clip(cur);
      --remaining;
    }
  }
  int a = prev[static_cast<size_t>(cur)], c = next[static_cast<size_t>(cur)];
  out.insert(out.end(), {ringIdx[static_cast<size_t>(a)], ringIdx[static_cast<size_t>(cur)], ringIdx[static_cast<size_t>(c)]});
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
  if (triangulateMonotone(polygon, idx, out)) return out;
  // Points lying straight between their neighbours add nothing to the area and only get in the
  // way of the ear tests (a point on an ear's edge counts as inside it).
  std::vector<int> ring;
  ring.reserve(idx.size());
  for (size_t i = 0; i < idx.size(); ++i) {
    Vec2 a = polygon[ring.empty() ? idx.back() : ring.back()], b = polygon[idx[i]], c = polygon[idx[(i + 1) % idx.size()]];
    if (Vec2::cross(b - a, c - b) == 0 && Vec2::dot(b - a, c - b) > 0) continue;
    ring.push_back(idx[i]);
  }
  if (ring.size() >= 3) earClip(polygon, ring, out);
  return out;
}

}  // namespace um
