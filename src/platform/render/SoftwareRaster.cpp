#include "platform/render/SoftwareRaster.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/GeometryQueue.h"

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

// blendOver for n pixels of `src` (or one colour, when srcStep is 0) over dst. With SSE2 four
// pixels at once, in the same arithmetic.
void blendRow(const uint32_t* src, int srcStep, uint32_t* dst, int64_t n) {
  int64_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(0xFF), ones = _mm_set1_epi32(-1),
                alphaLane = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i sv;
    if (srcStep) std::memcpy(&sv, src + i, 16);
    else sv = _mm_set1_epi32(static_cast<int>(src[0]));
    __m128i dv;
    std::memcpy(&dv, dst + i, 16);
    const __m128i a = _mm_srli_epi32(sv, 24);
    const __m128i opaque = _mm_cmpeq_epi32(a, full), clear = _mm_cmpeq_epi32(a, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    __m128i out = sv;
    if (_mm_movemask_epi8(opaque) != 0xFFFF) {
      // Source channels times a, the source's alpha channel times 255 (it blends as a full
      // channel); the destination times 255 - a; each product cut to 8 bits, then added.
      const __m128i a3 = _mm_or_si128(_mm_or_si128(a, _mm_slli_epi32(a, 8)), _mm_slli_epi32(a, 16));
      const __m128i mulS = _mm_or_si128(a3, alphaLane), mulD = _mm_xor_si128(_mm_or_si128(a3, _mm_slli_epi32(a, 24)), ones);
      auto half = [&](__m128i s8, __m128i d8, __m128i ms, __m128i md) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s8, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(d8, md), 8));
      };
      const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(mulS, zero),
                              _mm_unpacklo_epi8(mulD, zero));
      const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(mulS, zero),
                              _mm_unpackhi_epi8(mulD, zero));
      const __m128i mixed = _mm_packus_epi16(lo, hi);
      out = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, mixed));
    }
    out = _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, out));
    std::memcpy(dst + i, &out, 16);
  }
#endif
  for (; i < n; ++i) dst[i] = blendOver(src[srcStep ? i : 0], dst[i]);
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
  } else if (alpha != 0 && x1 > x0) {
    blendRow(&color, 0, row + x0, x1 - x0);
  }
}

// Pixels xl..xr of a row whose colour channels are q (numerators num over area) at xl and step by
// less than area per pixel, so each channel changes by one at a time: equal runs are filled whole.
void fillGentleSpan(uint32_t* row, int64_t xl, int64_t xr, int (&q)[4], const int64_t (&num)[4], const int64_t (&step)[4],
                    int64_t area, bool blend) {
  int64_t rem[4];
  for (int c = 0; c < 4; ++c) rem[c] = num[c] - static_cast<int64_t>(q[c]) * area;
  int64_t x = xl;
  while (x <= xr) {
    int64_t run = xr - x + 1;
    for (int c = 0; c < 4; ++c) {  // pixels until channel c changes
      if (step[c] > 0) run = std::min(run, (area - rem[c] + step[c] - 1) / step[c]);
      else if (step[c] < 0) run = std::min(run, rem[c] / -step[c] + 1);
    }
    fillSpanConstant(row, static_cast<int>(x), static_cast<int>(x + run), pack(q), blend);
    x += run;
    for (int c = 0; c < 4; ++c) {
      rem[c] += run * step[c];
      if (rem[c] >= area) {
        rem[c] -= area;
        ++q[c];
      } else if (rem[c] < 0) {
        rem[c] += area;
        --q[c];
      }
    }
  }
}

// floor(m / p) for m stepping by a fixed amount, p > 0: the quotient and remainder are carried
// from one step to the next instead of divided again.
struct Stepper {
  int64_t q = 0, r = 0, p = 1, dq = 0, dr = 0;  // m = q p + r, 0 <= r < p
  Stepper() = default;
  Stepper(int64_t m, int64_t delta, int64_t divisor) : p(divisor) {
    q = floorDiv(m, p);
    r = m - q * p;
    dq = floorDiv(delta, p);
    dr = delta - dq * p;
  }
  void next() {
    q += dq;
    r += dr;
    const bool carry = r >= p;
    q += carry;
    r -= carry ? p : 0;
  }
};

void fillTriangle(const SoftwareRaster::Target& t, const DrawVertex* (&v)[3], bool blend) {
  // Rows outside the clip first: a band of a kept frame meets every triangle of the frame.
  const float top = std::min({v[0]->y, v[1]->y, v[2]->y}), bottom = std::max({v[0]->y, v[1]->y, v[2]->y});
  if (std::trunc(bottom) < static_cast<float>(t.clipY0) || std::trunc(top) > static_cast<float>(t.clipY1)) return;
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
  const int64_t y0 = std::max<int64_t>(ceilDiv(minY - 1, 2), t.clipY0);
  const int64_t y1 = std::min<int64_t>(floorDiv(maxY - 1, 2), t.clipY1 - 1);
  const int64_t bx0 = std::max<int64_t>(ceilDiv(minX - 1, 2), t.clipX0);
  const int64_t bx1 = std::min<int64_t>(floorDiv(maxX - 1, 2), t.clipX1 - 1);
  // A pixel is inside when A (2 x + 1) + C(2 y + 1) >= k for every edge. A horizontal edge
  // (A = 0) lies on the top or bottom of the box, and vertices sit on pixel corners (even
  // coordinates) while centres are odd, so the box's rows already keep to it.
  if (y0 > y1 || bx0 > bx1) return;

  // The sloped edges bound each row's span: x >= -m / 2A for A > 0 (left edges) and x <= m / -2A
  // for A < 0 (right edges), with m = C + A - k growing by 2 dx a row. The three A add up to
  // zero, so there are at most two of either side.
  const int64_t py0 = 2 * y0 + 1;
  Stepper left[2], right[2];
  int nl = 0, nr = 0;
  for (const Edge& g : e) {
    const int64_t A = g.A();
    if (A == 0) continue;
    Stepper s(g.C(py0) + A - g.k, 2 * g.dx, 2 * (A < 0 ? -A : A));
    if (A > 0) left[nl++] = s;
    else right[nr++] = s;
  }
  auto spanOf = [&](int64_t& xl, int64_t& xr) {
    xl = bx0;
    xr = bx1;
    for (int i = 0; i < nl; ++i) {
      xl = std::max(xl, -left[i].q);
      left[i].next();
    }
    for (int i = 0; i < nr; ++i) {
      xr = std::min(xr, right[i].q);
      right[i].next();
    }
  };

  bool uniform = true;
  for (int c = 0; c < 4; ++c) uniform = uniform && col[0][c] == col[1][c] && col[0][c] == col[2][c];
  if (uniform) {
    const uint32_t flat = pack(col[0]);
    for (int64_t y = y0; y <= y1; ++y) {
      int64_t xl, xr;
      spanOf(xl, xr);
      if (xl <= xr)
        fillSpanConstant(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch, static_cast<int>(xl), static_cast<int>(xr) + 1,
                         flat, blend);
    }
    return;
  }

  // Colour = (w0 c0 + w1 c1 + w2 c2) / area with w_i = A_i (2 x + 1) + C_i(2 y + 1), cut towards
  // zero (every weight is positive inside). As a numerator: half (2 x + 1) + rowPart(y), where
  // rowPart grows by rowStep a row; step is its change a pixel to the right.
  int64_t half[4] = {0, 0, 0, 0}, step[4], rowPart[4] = {0, 0, 0, 0}, rowStep[4] = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i < 3; ++i) {
      half[c] += e[i].A() * col[i][c];
      rowPart[c] += e[i].C(py0) * col[i][c];
      rowStep[c] += 2 * e[i].dx * col[i][c];
    }
    step[c] = 2 * half[c];
  }
  // Colours that change slowly along a row (the soft gradients of skies, hills and ground) are
  // filled a run of equal pixels at a time.
  int64_t change = 0;
  for (int c = 0; c < 4; ++c) change += step[c] < 0 ? -step[c] : step[c];
  const bool gentle = change * 4 <= area;
  int64_t dq[4], dr[4];  // per pixel to the right, as quotient and remainder of area
  for (int c = 0; c < 4; ++c) {
    dq[c] = floorDiv(step[c], area);
    dr[c] = step[c] - dq[c] * area;
  }
  // A vertical gradient (the sky): one colour a row, carried from row to row.
  if (change == 0) {
    Stepper ch[4];
    for (int c = 0; c < 4; ++c) ch[c] = Stepper(rowPart[c], rowStep[c], area);
    for (int64_t y = y0; y <= y1; ++y) {
      int64_t xl, xr;
      spanOf(xl, xr);
      const int q[4] = {static_cast<int>(ch[0].q), static_cast<int>(ch[1].q), static_cast<int>(ch[2].q), static_cast<int>(ch[3].q)};
      for (Stepper& s : ch) s.next();
      if (xl <= xr)
        fillSpanConstant(t.pixels + static_cast<ptrdiff_t>(y) * t.pitch, static_cast<int>(xl), static_cast<int>(xr) + 1,
                         pack(q), blend);
    }
    return;
  }

  for (int64_t y = y0; y <= y1; ++y, [&] { for (int c = 0; c < 4; ++c) rowPart[c] += rowStep[c]; }()) {
    int64_t xl, xr;
    spanOf(xl, xr);
    if (xl > xr) continue;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    int64_t num[4], rem[4];
    int q[4];
    bool same = true;  // one colour over the whole span (it changes only across rows here)
    for (int c = 0; c < 4; ++c) {
      num[c] = half[c] * (2 * xl + 1) + rowPart[c];
      q[c] = static_cast<int>(num[c] / area);
      rem[c] = num[c] - static_cast<int64_t>(q[c]) * area;
      const int64_t lastRem = rem[c] + step[c] * (xr - xl);
      same = same && lastRem >= 0 && lastRem < area;
    }
    if (same) {
      fillSpanConstant(row, static_cast<int>(xl), static_cast<int>(xr) + 1, pack(q), blend);
      continue;
    }
    if (gentle) {  // the colour changes every few pixels at most: fill the runs between changes
      fillGentleSpan(row, xl, xr, q, num, step, area, blend);
      continue;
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

// SDL's software renderer draws two triangles of one colour that share two vertices (by index)
// and make an axis-aligned rectangle, split along its falling diagonal, as a filled rectangle
// instead: its corner and size cut to whole pixels, and always blended, in the library's rounding.
bool sameColor(const DrawVertex& a, const DrawVertex& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool asRectangle(const DrawVertex* v, const int* i1, const int* i2, int (&rect)[4]) {
  int shared[2], n = 0, own1 = -1, own2 = -1;
  for (int i = 0; i < 3; ++i) {
    const bool found = i1[i] == i2[0] || i1[i] == i2[1] || i1[i] == i2[2];
    if (found && n < 2) shared[n++] = i1[i];
    else if (!found) own1 = i1[i];
  }
  if (n != 2 || own1 < 0 || shared[0] == shared[1]) return false;
  for (int j = 0; j < 3; ++j)
    if (i2[j] != shared[0] && i2[j] != shared[1]) own2 = i2[j];
  if (own2 < 0) return false;
  const DrawVertex &p = v[shared[0]], &q = v[shared[1]], &r = v[own1], &s = v[own2];
  if (!sameColor(p, q) || !sameColor(p, r) || !sameColor(p, s)) return false;
  if ((q.x - p.x) * (q.y - p.y) <= 0) return false;
  auto at = [](const DrawVertex& c, float x, float y) { return c.x == x && c.y == y; };
  if (!(at(r, p.x, q.y) && at(s, q.x, p.y)) && !(at(r, q.x, p.y) && at(s, p.x, q.y))) return false;
  rect[0] = static_cast<int>(std::clamp(std::min(p.x, q.x), -kFar, kFar));
  rect[1] = static_cast<int>(std::clamp(std::min(p.y, q.y), -kFar, kFar));
  rect[2] = std::max(static_cast<int>(std::min(std::fabs(q.x - p.x), kFar)), 1);
  rect[3] = std::max(static_cast<int>(std::min(std::fabs(q.y - p.y), kFar)), 1);
  return true;
}

void fillRectangle(const SoftwareRaster::Target& t, const int (&r)[4], const DrawVertex& c) {
  const int x0 = std::max(r[0], t.clipX0), x1 = static_cast<int>(std::min<int64_t>(int64_t{r[0]} + r[2], t.clipX1));
  const int y0 = std::max(r[1], t.clipY0), y1 = static_cast<int>(std::min<int64_t>(int64_t{r[1]} + r[3], t.clipY1));
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t a = c.a, rest = 255 - a;
  const uint32_t color = a << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  const uint32_t pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;  // premultiplied, as SDL's rectangle blend
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    if (a == 255) {
      std::fill(row + x0, row + x1, color);
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      const uint32_t d = row[x];
      auto ch = [&](int shift, uint32_t src) { return (src + ((d >> shift) & 0xFF) * rest / 255) << shift; };
      row[x] = ch(24, a) | ch(16, pr) | ch(8, pg) | ch(0, pb);
    }
  }
}

// fill() within a clip already inside the target.
void fillRows(const SoftwareRaster::Target& c, const DrawVertex* vertices, int vertexCount, const int* indices,
              int indexCount, bool blend) {
  // A triangle waits for the next one, in case the two make a rectangle.
  const DrawVertex* pending[3];
  const int* pendingIdx = nullptr;
  bool waiting = false;
  for (int k = 0; k + 2 < indexCount; k += 3) {
    const DrawVertex* tri[3];
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
      const int at = indices[k + i];
      ok = at >= 0 && at < vertexCount && std::isfinite(vertices[at].x) && std::isfinite(vertices[at].y);
      if (ok) tri[i] = &vertices[at];
    }
    int rect[4];
    if (ok && waiting && asRectangle(vertices, pendingIdx, indices + k, rect)) {
      fillRectangle(c, rect, *tri[0]);
      waiting = false;
      continue;
    }
    if (waiting) fillTriangle(c, pending, blend);
    waiting = ok;
    if (ok) {
      std::copy(tri, tri + 3, pending);
      pendingIdx = indices + k;
    }
  }
  if (waiting) fillTriangle(c, pending, blend);
}

// A kept drawing call of a recorded frame, with the rows it may touch.
struct Command {
  enum class Kind : uint8_t { Fill, Copy, Blit } kind = Kind::Fill;
  bool blend = true;
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // inside the target
  int rowLo = 0, rowHi = 0;                            // rows it may touch, hi excluded
  size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Fill
  const uint32_t* src = nullptr;                                            // Copy
  int pitch = 0, w = 0, h = 0, x = 0, y = 0;
  const Image* image = nullptr;  // Blit
  Affine2 m;
  Color tint;
};

// A renderer paired with its surface, and what a recorded frame has kept for it.
struct Attached {
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;
  bool recording = false;
  std::vector<Command> commands;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
  int64_t area = 0;  // pixels the kept calls may touch
};

// Renderers paired with their surfaces; a handful at most (one per render device).
std::vector<std::unique_ptr<Attached>>& pairs() {
  static std::vector<std::unique_ptr<Attached>> pairs;
  return pairs;
}

Attached* find(SDL_Renderer* renderer) {
  for (const auto& p : pairs())
    if (p->renderer == renderer) return p.get();
  return nullptr;
}

void replay(Attached& a);

// The kept calls of a renderer that is to draw through SDL after all (a target texture is set, or
// a scale): those go first.
void keptFirst(SDL_Renderer* renderer) {
  if (Attached* a = find(renderer)) replay(*a);
}

}  // namespace

void SoftwareRaster::attach(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) {
    detach(renderer);
    return;
  }
  if (Attached* a = find(renderer)) {
    replay(*a);  // kept calls land on the surface they were made for
    a->surface = surface;
    return;
  }
  auto a = std::make_unique<Attached>();
  a->renderer = renderer;
  a->surface = surface;
  pairs().push_back(std::move(a));
}

void SoftwareRaster::detach(SDL_Renderer* renderer) {
  if (Attached* a = find(renderer)) replay(*a);  // kept calls land on the surface they were made for
  std::erase_if(pairs(), [&](const auto& p) { return p->renderer == renderer; });
}

namespace {

// The renderer's own surface as a target, with its clip rectangle, when it can be drawn on
// directly; whatever SDL has queued is drawn first.
Attached* targetOf(SDL_Renderer* renderer, SoftwareRaster::Target& t) {
  Attached* a = find(renderer);
  SDL_Surface* surface = a ? a->surface : nullptr;
  // A window's surface has the same layout with the top byte unused (RGB888).
  const Uint32 format = surface ? surface->format->format : 0;
  if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_GetRenderTarget(renderer) != nullptr)
    return nullptr;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  if (sx != 1 || sy != 1 || view.x != 0 || view.y != 0 || view.w != surface->w || view.h != surface->h) return nullptr;
  SDL_RenderFlush(renderer);
  t = {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h, 0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    t.clipX0 = clip.x;
    t.clipY0 = clip.y;
    t.clipX1 = clip.x + clip.w;
    t.clipY1 = clip.y + clip.h;
  }
  t.clipX0 = std::max(t.clipX0, 0);
  t.clipY0 = std::max(t.clipY0, 0);
  t.clipX1 = std::min(t.clipX1, t.width);
  t.clipY1 = std::min(t.clipY1, t.height);
  return a;
}

// A call to keep, when its renderer records: its clip and the rows of `box` (pixels, y1 excluded)
// it may touch. Null when it is drawn at once.
Command* keep(Attached& a, const SoftwareRaster::Target& t, int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
  if (!a.recording) return nullptr;
  Command& c = a.commands.emplace_back();
  c.clipX0 = t.clipX0;
  c.clipY0 = t.clipY0;
  c.clipX1 = t.clipX1;
  c.clipY1 = t.clipY1;
  c.rowLo = static_cast<int>(std::clamp<int64_t>(y0, t.clipY0, t.clipY1));
  c.rowHi = static_cast<int>(std::clamp<int64_t>(y1, c.rowLo, t.clipY1));
  const int64_t w = std::clamp<int64_t>(x1, t.clipX0, t.clipX1) - std::clamp<int64_t>(x0, t.clipX0, t.clipX1);
  a.area += w * (c.rowHi - c.rowLo);
  return &c;
}

// The box of a mesh's vertices in whole pixels (x1, y1 excluded), or the whole clip when one is not
// finite or far off.
void meshBox(const SoftwareRaster::Target& t, const DrawVertex* v, int n, int64_t (&box)[4]) {
  box[0] = t.clipX0, box[1] = t.clipY0, box[2] = t.clipX1, box[3] = t.clipY1;
  if (n <= 0) return;
  float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
    y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
  }
  // NaN compares false everywhere, so a box with one fails this and stays the whole clip.
  if (!(x0 >= -1e6f && x1 <= 1e6f && y0 >= -1e6f && y1 <= 1e6f)) return;
  box[0] = static_cast<int64_t>(std::floor(x0));
  box[1] = static_cast<int64_t>(std::floor(y0));
  box[2] = static_cast<int64_t>(std::ceil(x1)) + 1;
  box[3] = static_cast<int64_t>(std::ceil(y1)) + 1;
}

}  // namespace

bool SoftwareRaster::attached(SDL_Renderer* renderer) { return find(renderer) != nullptr; }

bool SoftwareRaster::draw(SDL_Renderer* renderer, const DrawVertex* vertices, int vertexCount, const int* indices,
                          int indexCount, bool blend) {
  Target t;
  Attached* a = targetOf(renderer, t);
  if (!a) {
    keptFirst(renderer);
    return false;
  }
  if (vertexCount > 0 && indexCount >= 3 && t.clipX0 < t.clipX1 && t.clipY0 < t.clipY1) {
    int64_t box[4];
    meshBox(t, vertices, vertexCount, box);
    if (Command* c = keep(*a, t, box[0], box[1], box[2], box[3])) {
      c->kind = Command::Kind::Fill;
      c->blend = blend;
      c->firstVertex = a->vertices.size();
      c->vertexCount = static_cast<size_t>(vertexCount);
      c->firstIndex = a->indices.size();
      c->indexCount = static_cast<size_t>(indexCount);
      a->vertices.insert(a->vertices.end(), vertices, vertices + vertexCount);
      a->indices.insert(a->indices.end(), indices, indices + indexCount);
      return true;
    }
  }
  fill(t, vertices, vertexCount, indices, indexCount, blend);
  return true;
}

namespace {

void copyRows(const SoftwareRaster::Target& t, const uint32_t* pixels, int pitch, int w, int h, int x, int y, bool blend) {
  const int64_t x0 = std::max<int64_t>({x, t.clipX0, 0}), x1 = std::min<int64_t>({int64_t{x} + w, t.clipX1, t.width});
  const int64_t y0 = std::max<int64_t>({y, t.clipY0, 0}), y1 = std::min<int64_t>({int64_t{y} + h, t.clipY1, t.height});
  if (x0 >= x1) return;  // nothing of it inside
  for (int64_t row = y0; row < y1; ++row) {
    const uint32_t* from = pixels + (row - y) * pitch + (x0 - x);
    uint32_t* to = t.pixels + row * t.pitch + x0;
    if (!blend) {
      std::copy(from, from + (x1 - x0), to);
      continue;
    }
    blendRow(from, 1, to, x1 - x0);
  }
}

}  // namespace

bool SoftwareRaster::copy(SDL_Renderer* renderer, const uint32_t* pixels, int pitch, int w, int h, int x, int y, bool blend) {
  if (!pixels || w <= 0 || h <= 0 || pitch < w) return false;
  Target t;
  Attached* a = targetOf(renderer, t);
  if (!a) {
    keptFirst(renderer);
    return false;
  }
  if (Command* c = keep(*a, t, x, y, int64_t{x} + w, int64_t{y} + h)) {
    c->kind = Command::Kind::Copy;
    c->blend = blend;
    c->src = pixels;
    c->pitch = pitch;
    c->w = w;
    c->h = h;
    c->x = x;
    c->y = y;
    return true;
  }
  copyRows(t, pixels, pitch, w, h, x, y, blend);
  return true;
}

void SoftwareRaster::blit(const Target& t, const Format& f, const Image& src, const Affine2& m, Color tint) {
  if (!t.pixels || src.empty()) return;
  const Affine2 inv = m.inverse();
  if (inv.determinant() == 0) return;
  const int tw = src.width, th = src.height;
  // Destination box of the quad.
  Vec2 c[4] = {m.apply({0, 0}), m.apply({static_cast<float>(tw), 0}), m.apply({static_cast<float>(tw), static_cast<float>(th)}),
               m.apply({0, static_cast<float>(th)})};
  float fx0 = c[0].x, fx1 = c[0].x, fy0 = c[0].y, fy1 = c[0].y;
  for (Vec2 p : c) {
    fx0 = std::min(fx0, p.x);
    fx1 = std::max(fx1, p.x);
    fy0 = std::min(fy0, p.y);
    fy1 = std::max(fy1, p.y);
  }
  if (!(fx0 >= -kFar && fx1 <= kFar && fy0 >= -kFar && fy1 <= kFar)) return;  // far off, or not finite
  const int x0 = std::max({t.clipX0, 0, static_cast<int>(std::floor(fx0))});
  const int x1 = std::min({t.clipX1, t.width, static_cast<int>(std::ceil(fx1)) + 1}) - 1;
  const int y0 = std::max({t.clipY0, 0, static_cast<int>(std::floor(fy0))});
  const int y1 = std::min({t.clipY1, t.height, static_cast<int>(std::ceil(fy1)) + 1}) - 1;
  if (x0 > x1 || y0 > y1) return;
  // Fixed-point tint (256 = 1) and texture steps (16.16), so the inner loop is integer only.
  const uint32_t tr = static_cast<uint32_t>(mathf::clamp01(tint.r) * 256), tg = static_cast<uint32_t>(mathf::clamp01(tint.g) * 256);
  const uint32_t tb = static_cast<uint32_t>(mathf::clamp01(tint.b) * 256), ta = static_cast<uint32_t>(mathf::clamp01(tint.a) * 256);
  const bool plain = tr == 256 && tg == 256 && tb == 256 && ta == 256;
  const uint32_t amask = f.amask;
  const int rs = f.rs, gs = f.gs, bs = f.bs;
  const uint32_t* texels = reinterpret_cast<const uint32_t*>(src.rgba.data());  // bytes r, g, b, a
  const float du = inv.a, dv = inv.b;
  const int32_t fdu = static_cast<int32_t>(du * 65536.0f), fdv = static_cast<int32_t>(dv * 65536.0f);
  const int32_t maxU = (tw << 16) - 1, maxV = (th << 16) - 1;
  for (int y = y0; y <= y1; ++y) {
    // The span of this row inside the texture: solve 0 <= u < tw and 0 <= v < th along x.
    const float py = static_cast<float>(y) + 0.5f;
    const float u0 = inv.a * (static_cast<float>(x0) + 0.5f) + inv.c * py + inv.tx;
    const float v0 = inv.b * (static_cast<float>(x0) + 0.5f) + inv.d * py + inv.ty;
    float lo = 0, hi = static_cast<float>(x1 - x0);
    auto limit = [&](float start, float step, float size) {
      if (std::fabs(step) < 1e-9f) {
        if (start < 0 || start >= size) hi = -1;
        return;
      }
      float a = (0 - start) / step, b = (size - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::ceil(a));
      hi = std::min(hi, std::floor(b - 1e-4f));
    };
    limit(u0, du, static_cast<float>(tw));
    limit(v0, dv, static_cast<float>(th));
    if (hi < lo) continue;
    uint32_t* row = t.pixels + static_cast<ptrdiff_t>(y) * t.pitch;
    int32_t fu = static_cast<int32_t>((u0 + du * lo) * 65536.0f), fv = static_cast<int32_t>((v0 + dv * lo) * 65536.0f);
    uint32_t* out = row + x0 + static_cast<int>(lo);
    uint32_t* const end = row + x0 + static_cast<int>(hi) + 1;
    for (; out != end; ++out, fu += fdu, fv += fdv) {
      const int32_t cu = std::clamp(fu, 0, maxU), cv = std::clamp(fv, 0, maxV);
      uint32_t p = texels[static_cast<size_t>(cv >> 16) * static_cast<size_t>(tw) + static_cast<size_t>(cu >> 16)];
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
      p = SDL_Swap32(p);
#endif
      uint32_t a = p >> 24;  // little-endian RGBA bytes: alpha on top
      uint32_t sr = p & 0xff, sg = (p >> 8) & 0xff, sb = (p >> 16) & 0xff;
      if (!plain) {
        a = (a * ta) >> 8;
        sr = (sr * tr) >> 8;
        sg = (sg * tg) >> 8;
        sb = (sb * tb) >> 8;
      }
      if (a == 0) continue;
      const uint32_t d = *out;
      if (a == 255) {
        *out = (d & amask) | (sr << rs) | (sg << gs) | (sb << bs);
        continue;
      }
      const uint32_t na = 255 - a;
      const uint32_t dr = ((d >> rs) & 0xff) * na + sr * a + 128, dg = ((d >> gs) & 0xff) * na + sg * a + 128,
                     db = ((d >> bs) & 0xff) * na + sb * a + 128;
      *out = (d & amask) | (((dr + (dr >> 8)) >> 8) << rs) | (((dg + (dg >> 8)) >> 8) << gs) | (((db + (db >> 8)) >> 8) << bs);
    }
  }
}

namespace {

SoftwareRaster::Format formatOf(const SDL_Surface* s) {
  return {s->format->Amask, s->format->Rshift, s->format->Gshift, s->format->Bshift};
}

}  // namespace

bool SoftwareRaster::blit(SDL_Renderer* renderer, const Image& src, const Affine2& m, Color tint) {
  Target t;
  Attached* a = targetOf(renderer, t);
  if (!a) {
    keptFirst(renderer);
    return false;
  }
  if (src.empty()) return true;
  const float w = static_cast<float>(src.width), h = static_cast<float>(src.height);
  float y0 = m.ty, y1 = m.ty;
  for (Vec2 p : {m.apply({w, 0}), m.apply({w, h}), m.apply({0, h})}) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!(y0 >= -kFar && y1 <= kFar)) return true;  // far off, or not finite: blit() draws nothing
  if (Command* c = keep(*a, t, t.clipX0, static_cast<int64_t>(std::floor(y0)), t.clipX1, static_cast<int64_t>(std::ceil(y1)) + 1)) {
    c->kind = Command::Kind::Blit;
    c->image = &src;
    c->m = m;
    c->tint = tint;
    return true;
  }
  blit(t, formatOf(a->surface), src, m, tint);
  return true;
}

namespace {

// Work shared by a few threads: the chunks of a job go to whichever thread is free, the caller's
// included. What a chunk draws depends only on its own rows, so the picture is the one a single
// pass makes, whatever the number of threads or the order the chunks are done in.
class RowBands {
 public:
  static RowBands& shared() {
    static RowBands bands;
    return bands;
  }
  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  // job(chunk) for every chunk in [0, chunks); returns when all are done. False, running nothing,
  // while another thread has the bands.
  bool run(const std::function<void(int)>& job, int chunks) {
    std::unique_lock busy(inUse_, std::try_to_lock);
    if (!busy) return false;
    if (chunks <= 0) return true;
    chunks = std::min(chunks, 0xFFFF);
    job_.store(&job, std::memory_order_relaxed);
    done_.store(0, std::memory_order_relaxed);
    const uint64_t round = (ticket_.load(std::memory_order_relaxed) >> 32) + 1;
    ticket_.store(round << 32 | static_cast<uint64_t>(chunks), std::memory_order_seq_cst);
    if (sleepers_.load(std::memory_order_seq_cst) > 0) {
      { std::lock_guard lock(mutex_); }  // a helper between its last look and its wait gets the call
      wake_.notify_all();
    }
    take(round);
    // The chunks still under way elsewhere take about as long as one of ours.
    for (int spins = 0; done_.load(std::memory_order_acquire) != chunks; ++spins)
      if (spins > 4096) std::this_thread::yield();
    return true;
  }
  ~RowBands() {
    stop_.store(true);
    {
      std::lock_guard lock(mutex_);
      ticket_.fetch_add(uint64_t{1} << 32);
    }
    wake_.notify_all();
    for (std::thread& w : workers_) w.join();
  }

 private:
  RowBands() {
    const unsigned cores = std::thread::hardware_concurrency();
    const int extra = static_cast<int>(std::min(cores, 8u)) - 1;
    for (int i = 0; i < extra; ++i) workers_.emplace_back([this] { work(); });
  }
  // Chunks of this round until none is left. The ticket holds the round, the next chunk and the
  // number of chunks in one word, so a chunk is claimed only while its round is under way: a helper
  // that comes late to a finished round claims nothing, and never runs a job it was not given.
  void take(uint64_t round) {
    uint64_t t = ticket_.load(std::memory_order_acquire);
    for (;;) {
      const uint64_t next = (t >> 16) & 0xFFFF, count = t & 0xFFFF;
      if ((t >> 32) != round || next >= count) return;
      if (!ticket_.compare_exchange_weak(t, t + (uint64_t{1} << 16), std::memory_order_acq_rel)) continue;
      // Claimed, so the round is not over and the job is still this round's.
      (*job_.load(std::memory_order_relaxed))(static_cast<int>(next));
      done_.fetch_add(1, std::memory_order_release);
      t = ticket_.load(std::memory_order_acquire);
    }
  }
  void work() {
    uint64_t seen = 0;
    for (;;) {
      // A frame's calls come close together: look for the next one a moment before sleeping.
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
      auto round = [&] { return ticket_.load(std::memory_order_acquire) >> 32; };
      while (round() == seen && std::chrono::steady_clock::now() < until) {
      }
      if (round() == seen) {
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1, std::memory_order_seq_cst);
        wake_.wait(lock, [&] { return round() != seen; });
        sleepers_.fetch_sub(1, std::memory_order_relaxed);
      }
      if (stop_.load()) return;
      seen = round();
      take(seen);
    }
  }
  std::mutex inUse_, mutex_;
  std::condition_variable wake_;
  std::atomic<const std::function<void(int)>*> job_{nullptr};
  std::atomic<int> done_{0}, sleepers_{0};
  std::atomic<uint64_t> ticket_{0};  // round (high 32 bits), next chunk (16), chunks (low 16)
  std::atomic<bool> stop_{false};
  std::vector<std::thread> workers_;
};

// Below this many covered pixels, waking the other threads costs more than they save.
constexpr int64_t kBandedArea = 160 * 1024;
// Rows a chunk of a kept frame: a band of a 1280-pixel row is 160 KiB, about a core's cache.
constexpr int kChunkRows = 32;

void replay(Attached& a) {
  if (a.commands.empty()) return;
  const SDL_Surface* s = a.surface;
  const SoftwareRaster::Target base{static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h, 0, 0, s->w, s->h};
  const SoftwareRaster::Format format = formatOf(s);
  auto chunk = [&](int lo, int hi) {
    for (const Command& c : a.commands) {
      if (c.rowHi <= lo || c.rowLo >= hi) continue;
      SoftwareRaster::Target t = base;
      t.clipX0 = c.clipX0;
      t.clipX1 = c.clipX1;
      t.clipY0 = std::max(c.clipY0, lo);
      t.clipY1 = std::min(c.clipY1, hi);
      switch (c.kind) {
        case Command::Kind::Fill:
          fillRows(t, a.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount), a.indices.data() + c.firstIndex,
                   static_cast<int>(c.indexCount), c.blend);
          break;
        case Command::Kind::Copy: copyRows(t, c.src, c.pitch, c.w, c.h, c.x, c.y, c.blend); break;
        case Command::Kind::Blit: SoftwareRaster::blit(t, format, *c.image, c.m, c.tint); break;
      }
    }
  };
  RowBands& bands = RowBands::shared();
  const int chunks = (base.height + kChunkRows - 1) / kChunkRows;
  const bool banded = bands.threads() > 1 && a.area >= kBandedArea &&
                      bands.run([&](int i) { chunk(i * kChunkRows, std::min(base.height, (i + 1) * kChunkRows)); }, chunks);
  if (!banded) chunk(0, base.height);
  a.commands.clear();
  a.vertices.clear();
  a.indices.clear();
  a.area = 0;
}

}  // namespace

void SoftwareRaster::record(SDL_Renderer* renderer) {
  if (Attached* a = find(renderer)) a->recording = true;
}

void SoftwareRaster::settle(SDL_Renderer* renderer) {
  if (Attached* a = find(renderer)) replay(*a);
  GeometryQueue::flush(renderer);
}

void SoftwareRaster::stop(SDL_Renderer* renderer) {
  GeometryQueue::flush(renderer);
  if (Attached* a = find(renderer)) {
    replay(*a);
    a->recording = false;
  }
}

void SoftwareRaster::fill(const Target& t, const DrawVertex* vertices, int vertexCount, const int* indices,
                          int indexCount, bool blend) {
  if (!t.pixels || t.pitch < t.width) return;
  Target c = t;
  c.clipX0 = std::max(c.clipX0, 0);
  c.clipY0 = std::max(c.clipY0, 0);
  c.clipX1 = std::min(c.clipX1, c.width);
  c.clipY1 = std::min(c.clipY1, c.height);
  if (c.clipX0 >= c.clipX1 || c.clipY0 >= c.clipY1) return;
  fillRows(c, vertices, vertexCount, indices, indexCount, blend);
}

}  // namespace um
