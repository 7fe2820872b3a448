#include "platform/render/SpriteCache.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace um {

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
}

Image SpriteCache::rasterize(const VectorSprite& s, float ppu, int ss, Vec2& minLocal) {
  Image img;
  if (s.vertices.empty() || ppu <= 0) return img;
  ss = std::max(ss, 1);
  const float pad = 1.5f / ppu;  // a pixel of air so that edges fade out inside the texture
  minLocal = {s.boundsMin.x - pad, s.boundsMax.y + pad};
  const int w = std::max(1, static_cast<int>(std::ceil((s.boundsMax.x - s.boundsMin.x + 2 * pad) * ppu)));
  const int h = std::max(1, static_cast<int>(std::ceil((s.boundsMax.y - s.boundsMin.y + 2 * pad) * ppu)));
  const int W = w * ss, H = h * ss;
  const float k = ppu * static_cast<float>(ss);
  // Triangles are set up once, then drawn band by band into a straight-alpha float canvas a few
  // rows high at the supersampled size, each band boxed down to the final rows before the next: the
  // canvas of a whole large sprite would be the largest thing the game ever holds.
  auto toPx = [&](Vec2 p) { return Vec2{(p.x - minLocal.x) * k, (minLocal.y - p.y) * k}; };
  // Vertices snapped to 1/16 pixel, so that the edge tests below are exact integers.
  struct P {
    int64_t x, y;
  };
  struct Tri {
    P a, b, c;
    const SpriteVertex *ca, *cb, *cc;
    bool own0, own1, own2, flat;
    int x0, x1, y0, y1;
    int64_t area;
  };
  auto edge = [](P from, P to, int64_t px, int64_t py) { return (to.x - from.x) * (py - from.y) - (to.y - from.y) * (px - from.x); };
  std::vector<Tri> tris;
  tris.reserve(s.indices.size() / 3);
  for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
    const SpriteVertex& va = s.vertices[static_cast<size_t>(s.indices[t])];
    const SpriteVertex& vb = s.vertices[static_cast<size_t>(s.indices[t + 1])];
    const SpriteVertex& vc = s.vertices[static_cast<size_t>(s.indices[t + 2])];
    auto snap = [&](Vec2 v) {
      Vec2 q = toPx(v);
      return P{static_cast<int64_t>(std::lround(q.x * 16)), static_cast<int64_t>(std::lround(q.y * 16))};
    };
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
    r.x1 = std::min(W - 1, static_cast<int>(std::max({r.a.x, r.b.x, r.c.x}) / 16) + 1);
    r.y0 = std::max(0, static_cast<int>(std::min({r.a.y, r.b.y, r.c.y}) / 16) - 1);
    r.y1 = std::min(H - 1, static_cast<int>(std::max({r.a.y, r.b.y, r.c.y}) / 16) + 1);
    r.flat = va.color == vb.color && va.color == vc.color;
    tris.push_back(r);
  }
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  constexpr int kBandRows = 16;  // final rows per band
  std::vector<float> buf(static_cast<size_t>(W) * static_cast<size_t>(kBandRows * ss) * 4);
  const float inv = 1.0f / static_cast<float>(ss * ss);
  for (int band = 0; band < h; band += kBandRows) {
    const int rows = std::min(kBandRows, h - band);
    const int by0 = band * ss, by1 = (band + rows) * ss - 1;  // the band's supersampled rows
    std::fill(buf.begin(), buf.end(), 0.0f);
    for (const Tri& r : tris) {
      if (r.y1 < by0 || r.y0 > by1) continue;
      const float invArea = 1.0f / static_cast<float>(r.area);
      for (int y = std::max(r.y0, by0); y <= std::min(r.y1, by1); ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
          const int64_t px = x * 16 + 8, py = y * 16 + 8;
          const int64_t e0 = edge(r.b, r.c, px, py), e1 = edge(r.c, r.a, px, py), e2 = edge(r.a, r.b, px, py);
          if (e0 < 0 || e1 < 0 || e2 < 0) continue;
          if ((e0 == 0 && !r.own0) || (e1 == 0 && !r.own1) || (e2 == 0 && !r.own2)) continue;
          const float w0 = static_cast<float>(e0) * invArea, w1 = static_cast<float>(e1) * invArea, w2 = 1 - w0 - w1;
          const SpriteVertex &pa = *r.ca, &pb = *r.cb, &pc = *r.cc;
          Color col = r.flat ? pa.color
                             : Color{pa.color.r * w0 + pb.color.r * w1 + pc.color.r * w2, pa.color.g * w0 + pb.color.g * w1 + pc.color.g * w2,
                                     pa.color.b * w0 + pb.color.b * w1 + pc.color.b * w2, pa.color.a * w0 + pb.color.a * w1 + pc.color.a * w2};
          float sa = mathf::clamp01(col.a);
          if (sa <= 0) continue;
          float* d = &buf[(static_cast<size_t>(y - by0) * W + x) * 4];
          float da = d[3];
          float oa = sa + da * (1 - sa);
          if (oa <= 0) continue;
          d[0] = (col.r * sa + d[0] * da * (1 - sa)) / oa;
          d[1] = (col.g * sa + d[1] * da * (1 - sa)) / oa;
          d[2] = (col.b * sa + d[2] * da * (1 - sa)) / oa;
          d[3] = oa;
        }
      }
    }
    // Box filter down to the final size, averaging premultiplied colour.
    for (int y = band; y < band + rows; ++y)
      for (int x = 0; x < w; ++x) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int j = 0; j < ss; ++j)
          for (int i = 0; i < ss; ++i) {
            const float* d = &buf[(static_cast<size_t>(y * ss + j - by0) * W + (x * ss + i)) * 4];
            r += d[0] * d[3];
            g += d[1] * d[3];
            b += d[2] * d[3];
            a += d[3];
          }
        uint8_t* o = img.pixel(x, y);
        if (a > 0) {
          o[0] = static_cast<uint8_t>(mathf::clamp01(r / a) * 255 + 0.5f);
          o[1] = static_cast<uint8_t>(mathf::clamp01(g / a) * 255 + 0.5f);
          o[2] = static_cast<uint8_t>(mathf::clamp01(b / a) * 255 + 0.5f);
        }
        o[3] = static_cast<uint8_t>(mathf::clamp01(a * inv) * 255 + 0.5f);
      }
  }
  return img;
}

const SpriteCache::Entry* SpriteCache::get(const SpritePtr& sprite, float ppu) {
  if (!sprite || !renderer_ || sprite->triangleCount() < kMinTriangles || ppu <= 0.5f) return nullptr;
  const Vec2 size = sprite->size() * ppu;
  if ((size.x + 3) * (size.y + 3) > kMaxPixels) return nullptr;
  const int bucket = static_cast<int>(std::lround(std::log2(ppu) * 8));
  auto key = std::make_pair(sprite.get(), bucket);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second.sprite.lock() == sprite) {
      it->second.lastUsed = frame_;
      return it->second.texture ? &it->second : nullptr;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);  // another sprite at a reused address
    entries_.erase(it);
  }
  if (madeThisFrame_ >= kMaxNewPerFrame) return nullptr;
  ++madeThisFrame_;
  const float scale = std::exp2(static_cast<float>(bucket) / 8);
  Entry e;
  e.sprite = sprite;
  e.lastUsed = frame_;
  Image img = rasterize(*sprite, scale, 3, e.minLocal);
  if (!img.empty()) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (e.texture) {
      SDL_UpdateTexture(e.texture, nullptr, img.rgba.data(), img.width * 4);
      e.width = img.width;
      e.height = img.height;
      if (keepImages_) e.image = std::move(img);
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      e.unitsPerPixel = 1 / scale;
    } else {
      Log::warning("render: cannot cache sprite \"", sprite->name, "\": ", SDL_GetError());
    }
  }
  auto [pos, _] = entries_.emplace(key, std::move(e));
  return pos->second.texture ? &pos->second : nullptr;
}

void SpriteCache::blitAffine(SDL_Surface* dst, const Image& src, const Affine2& m, Color tint) {
  if (!dst || src.empty() || dst->format->BytesPerPixel != 4) return;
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
  const SDL_Rect& clip = dst->clip_rect;
  const int x0 = std::max(clip.x, static_cast<int>(std::floor(fx0))), x1 = std::min(clip.x + clip.w - 1, static_cast<int>(std::ceil(fx1)));
  const int y0 = std::max(clip.y, static_cast<int>(std::floor(fy0))), y1 = std::min(clip.y + clip.h - 1, static_cast<int>(std::ceil(fy1)));
  if (x0 > x1 || y0 > y1) return;
  // Fixed-point tint (256 = 1) and texture steps (16.16), so the inner loop is integer only.
  const uint32_t tr = static_cast<uint32_t>(mathf::clamp01(tint.r) * 256), tg = static_cast<uint32_t>(mathf::clamp01(tint.g) * 256);
  const uint32_t tb = static_cast<uint32_t>(mathf::clamp01(tint.b) * 256), ta = static_cast<uint32_t>(mathf::clamp01(tint.a) * 256);
  const bool plain = tr == 256 && tg == 256 && tb == 256 && ta == 256;
  const uint32_t amask = dst->format->Amask;
  const int rs = dst->format->Rshift, gs = dst->format->Gshift, bs = dst->format->Bshift;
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
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(y) * dst->pitch);
    int32_t fu = static_cast<int32_t>((u0 + du * lo) * 65536.0f), fv = static_cast<int32_t>((v0 + dv * lo) * 65536.0f);
    uint32_t* out = row + x0 + static_cast<int>(lo);
    uint32_t* const end = row + x0 + static_cast<int>(hi) + 1;
    for (; out != end; ++out, fu += fdu, fv += fdv) {
      const int32_t cu = std::clamp(fu, 0, maxU), cv = std::clamp(fv, 0, maxV);
      uint32_t t = texels[static_cast<size_t>(cv >> 16) * static_cast<size_t>(tw) + static_cast<size_t>(cu >> 16)];
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
      t = SDL_Swap32(t);
#endif
      uint32_t a = t >> 24;  // little-endian RGBA bytes: alpha on top
      uint32_t sr = t & 0xff, sg = (t >> 8) & 0xff, sb = (t >> 16) & 0xff;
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

void SpriteCache::endFrame(int keepFrames) {
  ++frame_;
  madeThisFrame_ = 0;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > static_cast<uint64_t>(keepFrames) || it->second.sprite.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace um
