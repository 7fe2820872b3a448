#include "platform/render/SpriteRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace um {
namespace {

// Four floats (a sample's red, green, blue and alpha) worked on at once; GCC and Clang both map
// this onto the machine's vector registers.
typedef float F4 __attribute__((vector_size(16)));

F4 load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void store(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }
F4 rgba(const Color& c) { return F4{c.r, c.g, c.b, c.a}; }

int64_t floorDiv(int64_t n, int64_t d) {
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}
int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }

}  // namespace

SpriteRasterizer::SpriteRasterizer(const VectorSprite& s, float ppu, int ss) : sprite_(s), ss_(std::max(ss, 1)) {
  scale_ = ppu * static_cast<float>(ss_);
  if (s.vertices.empty() || !(ppu > 0)) return;
  const float pad = 1.5f / ppu;  // a pixel of air so that edges fade out inside the texture
  minLocal_ = {s.boundsMin.x - pad, s.boundsMax.y + pad};
  image_.width = std::max(1, static_cast<int>(std::ceil((s.boundsMax.x - s.boundsMin.x + 2 * pad) * ppu)));
  image_.height = std::max(1, static_cast<int>(std::ceil((s.boundsMax.y - s.boundsMin.y + 2 * pad) * ppu)));
  W_ = image_.width * ss_;
  H_ = image_.height * ss_;
}

// Triangles are set up once, then drawn band by band into a canvas a few rows high at the
// supersampled size, each band boxed down to the final rows before the next: the canvas of a whole
// large sprite would be the largest thing the game ever holds.
void SpriteRasterizer::setUp() {
  setUp_ = true;
  const VectorSprite& s = sprite_;
  auto toPx = [&](Vec2 p) { return Vec2{(p.x - minLocal_.x) * scale_, (minLocal_.y - p.y) * scale_}; };
  // Vertices snapped to 1/16 pixel, so that the edge tests below are exact integers.
  auto snap = [&](Vec2 v) {
    Vec2 q = toPx(v);
    return P{static_cast<int64_t>(std::lround(q.x * 16)), static_cast<int64_t>(std::lround(q.y * 16))};
  };
  auto edge = [](P from, P to, int64_t px, int64_t py) { return (to.x - from.x) * (py - from.y) - (to.y - from.y) * (px - from.x); };
  tris_.reserve(s.indices.size() / 3);
  const size_t n = s.vertices.size();
  for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
    const auto ia = static_cast<size_t>(s.indices[t]), ib = static_cast<size_t>(s.indices[t + 1]),
               ic = static_cast<size_t>(s.indices[t + 2]);
    if (ia >= n || ib >= n || ic >= n) continue;
    const SpriteVertex &va = s.vertices[ia], &vb = s.vertices[ib], &vc = s.vertices[ic];
    Tri r{snap(va.position), snap(vb.position), snap(vc.position), &va, &vb, &vc, false, false, false, false, 0, 0, 0, 0, 0};
    r.area = edge(r.a, r.b, r.c.x, r.c.y);
    if (r.area == 0) continue;
    if (r.area < 0) {  // one winding for all, so that the fill rule below works
      std::swap(r.b, r.c);
      std::swap(r.cb, r.cc);
      r.area = -r.area;
    }
    // A sample on an edge shared by two triangles belongs to exactly one of them: neighbouring
    // translucent triangles must not cover it twice.
    auto owns = [](P from, P to) { return to.y > from.y || (to.y == from.y && to.x > from.x); };
    r.own0 = owns(r.b, r.c);
    r.own1 = owns(r.c, r.a);
    r.own2 = owns(r.a, r.b);
    r.x0 = std::max(0, static_cast<int>(std::min({r.a.x, r.b.x, r.c.x}) / 16) - 1);
    r.x1 = std::min(W_ - 1, static_cast<int>(std::max({r.a.x, r.b.x, r.c.x}) / 16) + 1);
    r.y0 = std::max(0, static_cast<int>(std::min({r.a.y, r.b.y, r.c.y}) / 16) - 1);
    r.y1 = std::min(H_ - 1, static_cast<int>(std::max({r.a.y, r.b.y, r.c.y}) / 16) + 1);
    r.flat = va.color == vb.color && va.color == vc.color;
    tris_.push_back(r);
  }
  image_.rgba.assign(static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height) * 4, 0);
  // Bands of a wide picture are fewer rows, so that one step stays small.
  bandRows_ = std::clamp(kBandSamples / std::max(W_ * ss_, 1), 1, kBandRows);
  band_.resize(static_cast<size_t>(W_) * static_cast<size_t>(bandRows_ * ss_) * 4);
}

int64_t SpriteRasterizer::step() {
  if (done()) return 0;
  if (!setUp_) setUp();
  const int ss = ss_, W = W_, w = image_.width;
  const int band = nextBand_, rows = std::min(bandRows_, image_.height - band);
  const int by0 = band * ss, by1 = (band + rows) * ss - 1;  // the band's supersampled rows
  nextBand_ += rows;
  int64_t cost = static_cast<int64_t>(W) * (by1 - by0 + 1);
  std::fill(band_.begin(), band_.end(), 0.0f);
  for (const Tri& r : tris_) {
    if (r.y1 < by0 || r.y0 > by1) continue;
    const float invArea = 1.0f / static_cast<float>(r.area);
    const SpriteVertex &pa = *r.ca, &pb = *r.cb, &pc = *r.cc;
    const P from[3] = {r.b, r.c, r.a}, to[3] = {r.c, r.a, r.b};
    const bool own[3] = {r.own0, r.own1, r.own2};
    for (int y = std::max(r.y0, by0); y <= std::min(r.y1, by1); ++y) {
      const int64_t py = y * 16 + 8;
      // The samples of this row inside all three edges: each edge is linear along the row,
      // E = a - b (px - from.x) with px = 16 x + 8, and must be at least 1 where it does not own
      // its boundary.
      int64_t xl = r.x0, xr = r.x1;
      for (int i = 0; i < 3 && xl <= xr; ++i) {
        const int64_t a = (to[i].x - from[i].x) * (py - from[i].y), b = to[i].y - from[i].y, least = own[i] ? 0 : 1;
        if (b > 0) xr = std::min(xr, floorDiv(floorDiv(a - least, b) + from[i].x - 8, 16));
        else if (b < 0) xl = std::max(xl, ceilDiv(ceilDiv(least - a, -b) + from[i].x - 8, 16));
        else if (a < least) xr = xl - 1;
      }
      if (xl > xr) continue;
      cost += xr - xl + 1;
      // Barycentric weights step along the row by whole numbers.
      const int64_t px0 = xl * 16 + 8;
      int64_t e0 = (r.c.x - r.b.x) * (py - r.b.y) - (r.c.y - r.b.y) * (px0 - r.b.x);
      int64_t e1 = (r.a.x - r.c.x) * (py - r.c.y) - (r.a.y - r.c.y) * (px0 - r.c.x);
      const int64_t de0 = -(r.c.y - r.b.y) * 16, de1 = -(r.a.y - r.c.y) * 16;
      float* d = &band_[(static_cast<size_t>(y - by0) * static_cast<size_t>(W) + static_cast<size_t>(xl)) * 4];
      const F4 ca = rgba(pa.color), cb = rgba(pb.color), cc = rgba(pc.color);
      for (int64_t x = xl; x <= xr; ++x, e0 += de0, e1 += de1, d += 4) {
        F4 col = ca;
        if (!r.flat) {
          const float w0 = static_cast<float>(e0) * invArea, w1 = static_cast<float>(e1) * invArea, w2 = 1 - w0 - w1;
          col = ca * w0 + cb * w1 + cc * w2;
        }
        const float sa = mathf::clamp01(col[3]);
        if (sa <= 0) continue;
        // Premultiplied "over".
        F4 src = col * sa;
        src[3] = sa;
        store(d, src + load(d) * (1 - sa));
      }
    }
  }
  // Box filter down to the final size.
  const float inv = 1.0f / static_cast<float>(ss * ss);
  for (int y = band; y < band + rows; ++y)
    for (int x = 0; x < w; ++x) {
      F4 sum{0, 0, 0, 0};
      for (int j = 0; j < ss; ++j) {
        const float* d = &band_[(static_cast<size_t>(y * ss + j - by0) * static_cast<size_t>(W) + static_cast<size_t>(x * ss)) * 4];
        for (int i = 0; i < ss; ++i) sum += load(d + 4 * i);
      }
      uint8_t* o = image_.pixel(x, y);
      const float a = sum[3];
      if (a > 0) {
        o[0] = static_cast<uint8_t>(mathf::clamp01(sum[0] / a) * 255 + 0.5f);
        o[1] = static_cast<uint8_t>(mathf::clamp01(sum[1] / a) * 255 + 0.5f);
        o[2] = static_cast<uint8_t>(mathf::clamp01(sum[2] / a) * 255 + 0.5f);
      }
      o[3] = static_cast<uint8_t>(mathf::clamp01(a * inv) * 255 + 0.5f);
    }
  if (done()) {  // the picture is whole: the working memory goes
    tris_ = {};
    band_ = {};
  }
  return cost;
}

}  // namespace um
