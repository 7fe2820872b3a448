#include "platform/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace um {
namespace {

// Positions are kept in half pixels (pixel centres fall on odd values); this bound keeps every
// edge product well inside 64 bits.
constexpr float kFar = 1 << 20;

int64_t floorDiv(int64_t n, int64_t d) {
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}
int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

struct Point {
  int64_t x, y;
};

// Straight-alpha "over" with the arithmetic of SDL's software renderer (the source scaled by its
// alpha, the destination by the rest, each cut to 8 bits; the alpha channel blends as a channel
// whose source is full), so blended pixels come out as the library makes them.
inline uint32_t blendOver(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 0xFF) return s;
  const uint32_t rest = 255 - a;
  auto ch = [&](int shift, uint32_t src) { return ((src * a >> 8) + (((d >> shift) & 0xFF) * rest >> 8)) << shift; };
  return ch(24, 255) | ch(16, (s >> 16) & 0xFF) | ch(8, (s >> 8) & 0xFF) | ch(0, s & 0xFF);
}

inline uint32_t pack(const int (&c)[4]) {
  return static_cast<uint32_t>(c[3]) << 24 | static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 |
         static_cast<uint32_t>(c[2]);
}

// One edge a -> b as E(p) = A * p.x + C(row) >= k, with k 1 where the edge does not own its
// boundary pixels (the fill rule: top and left edges own them).
struct Edge {
  int64_t dx, dy, ax, ay;
  int64_t k;
  int64_t A() const { return -dy; }
  int64_t C(int64_t py) const { return dx * (py - ay) + dy * ax; }
};

Edge makeEdge(Point a, Point b) {
  Edge e{b.x - a.x, b.y - a.y, a.x, a.y, 1};
  const bool top = e.dy == 0 && e.dx > 0, left = e.dy < 0;
  if (top || left) e.k = 0;
  return e;
}

void fillSpanConstant(uint32_t* row, int x0, int x1, uint32_t color, bool blend) {
  const uint32_t alpha = color >> 24;
  if (!blend || alpha == 0xFF) {
    std::fill(row + x0, row + x1, color);
  } else if (alpha != 0) {
    for (int x = x0; x < x1; ++x) row[x] = blendOver(color, row[x]);
  }
}

void fillTriangle(const SoftwareRaster::Target& t, const DrawVertex* (&v)[3], bool blend) {
  Point p[3];
  int col[3][4];
  for (int i = 0; i < 3; ++i) {
    // Cut to whole pixels towards zero, as the library does with its vertices.
    p[i] = {2 * static_cast<int64_t>(std::clamp(v[i]->x, -kFar, kFar)),
            2 * static_cast<int64_t>(std::clamp(v[i]->y, -kFar, kFar))};
    col[i][0] = v[i]->r;
    col[i][1] = v[i]->g;
    col[i][2] = v[i]->b;
    col[i][3] = v[i]->a;
  }
  int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(col[1], col[2]);
    area = -area;
  }
  // Weight of vertex i: the edge opposite it.
  const Edge e[3] = {makeEdge(p[1], p[2]), makeEdge(p[2], p[0]), makeEdge(p[0], p[1])};

  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  // Pixel rows and columns whose centres (2 y + 1) lie in the box.
  const int y0 = static_cast<int>(std::max<int64_t>(ceilDiv(minY - 1, 2), t.clipY0));
  const int y1 = static_cast<int>(std::min<int64_t>(floorDiv(maxY - 1, 2), t.clipY1 - 1));
  const int bx0 = static_cast<int>(std::max<int64_t>(ceilDiv(minX - 1, 2), t.clipX0));
  const int bx1 = static_cast<int>(std::min<int64_t>(floorDiv(maxX - 1, 2), t.clipX1 - 1));
  if (y0 > y1 || bx0 > bx1) return;

  bool uniform = true;
  for (int c = 0; c < 4; ++c) uniform = uniform && col[0][c] == col[1][c] && col[0][c] == col[2][c];
  const uint32_t flat = pack(col[0]);
  // Colour numerators step by this much per pixel to the right.
  int64_t step[4] = {0, 0, 0, 0};
  if (!uniform)
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i < 3; ++i) step[c] += 2 * e[i].A() * col[i][c];

  for (int y = y0; y <= y1; ++y) {
    const int64_t py = 2 * static_cast<int64_t>(y) + 1;
    int64_t xl = bx0, xr = bx1;
    int64_t cRow[3];
    for (int i = 0; i < 3 && xl <= xr; ++i) {
      const int64_t A = e[i].A();
      cRow[i] = e[i].C(py);
      // A (2 x + 1) + C >= k  <=>  2 A x >= k - C - A
      const int64_t n = e[i].k - cRow[i] - A;
      if (A > 0) {
        xl = std::max(xl, ceilDiv(n, 2 * A));
      } else if (A < 0) {
        xr = std::min(xr, floorDiv(n, 2 * A));
      } else if (cRow[i] < e[i].k) {
        xr = xl - 1;
      }
    }
    if (xl > xr) continue;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    if (uniform) {
      fillSpanConstant(row, static_cast<int>(xl), static_cast<int>(xr) + 1, flat, blend);
      continue;
    }
    // Colour = (w0 c0 + w1 c1 + w2 c2) / area, cut towards zero, kept exactly as quotient and
    // remainder while stepping along the row.
    int64_t num[4] = {0, 0, 0, 0};
    const int64_t px = 2 * xl + 1;
    for (int i = 0; i < 3; ++i) {
      const int64_t w = e[i].A() * px + cRow[i];
      for (int c = 0; c < 4; ++c) num[c] += w * col[i][c];
    }
    int q[4], last[4];
    bool same = true;
    for (int c = 0; c < 4; ++c) {
      q[c] = static_cast<int>(num[c] / area);
      last[c] = static_cast<int>((num[c] + step[c] * (xr - xl)) / area);
      same = same && q[c] == last[c];
    }
    if (same) {  // the colour changes across rows only (a vertical gradient): one colour per row
      fillSpanConstant(row, static_cast<int>(xl), static_cast<int>(xr) + 1, pack(q), blend);
      continue;
    }
    int64_t rem[4], dq[4], dr[4];
    for (int c = 0; c < 4; ++c) {
      rem[c] = num[c] - static_cast<int64_t>(q[c]) * area;
      dq[c] = floorDiv(step[c], area);
      dr[c] = step[c] - dq[c] * area;
    }
    for (int64_t x = xl; x <= xr; ++x) {
      const uint32_t s = pack(q);
      row[x] = blend ? blendOver(s, row[x]) : s;
      for (int c = 0; c < 4; ++c) {
        q[c] += static_cast<int>(dq[c]);
        rem[c] += dr[c];
        if (rem[c] >= area) {
          rem[c] -= area;
          ++q[c];
        }
      }
    }
  }
}

}  // namespace

void SoftwareRaster::fill(const Target& t, const DrawVertex* vertices, int vertexCount, const int* indices,
                          int indexCount, bool blend) {
  if (!t.pixels || t.pitch < t.width) return;
  Target c = t;
  c.clipX0 = std::max(c.clipX0, 0);
  c.clipY0 = std::max(c.clipY0, 0);
  c.clipX1 = std::min(c.clipX1, c.width);
  c.clipY1 = std::min(c.clipY1, c.height);
  if (c.clipX0 >= c.clipX1 || c.clipY0 >= c.clipY1) return;
  for (int k = 0; k + 2 < indexCount; k += 3) {
    const DrawVertex* tri[3];
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
      const int at = indices[k + i];
      ok = at >= 0 && at < vertexCount && std::isfinite(vertices[at].x) && std::isfinite(vertices[at].y);
      if (ok) tri[i] = &vertices[at];
    }
    if (ok) fillTriangle(c, tri, blend);
  }
}

}  // namespace um
