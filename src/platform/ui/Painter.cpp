#include "platform/ui/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/GeometryQueue.h"
#include "platform/render/SoftwareRaster.h"

namespace um::ui {
namespace {

constexpr int kTile = 64;
constexpr size_t kMaxTextures = 800;

// A sprite's picture drawn turned is sampled smoothly, from a texture of its own (MeshTurned).
enum Kind { Solid = 1, Corners, GradientCaps, GradientStrip, RingCorners, ShadowSlice, Exact, Mesh, MeshTurned, Drawn };

struct Rgba {
  uint8_t r, g, b, a;
};

Rgba toRgba(Color c) {
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}
uint32_t packKey(Rgba c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }
int quarter(float px) { return static_cast<int>(std::lround(px * 4)); }

// Signed distance from p to a rounded box centred at the origin (negative inside).
float roundedBoxSdf(float px, float py, float hx, float hy, float r) {
  float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
float coverage(float sd) { return std::clamp(0.5f - sd, 0.0f, 1.0f); }
float smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct PixelRect {
  int x0, y0, x1, y1;
  int w() const { return x1 - x0; }
  int h() const { return y1 - y0; }
};
PixelRect snap(const Rect& r) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.xMax())),
          static_cast<int>(std::lround(r.yMax()))};
}

SDL_Color toSdl(Color c) {
  Rgba v = toRgba(c);
  return {v.r, v.g, v.b, v.a};
}

}  // namespace

Painter::~Painter() {
  settleKept();
  for (auto& [k, t] : cache_) release(t);
}

void Painter::release(Tex& t) {
  if (t.slot.ownTexture(t.texture)) SDL_DestroyTexture(t.texture);  // a page is the atlas's
  t.texture = nullptr;
}

void Painter::beginFrame(SDL_Renderer* renderer) {
  if (renderer != renderer_) {
    settleKept();
    for (auto& [k, t] : cache_) release(t);
    cache_.clear();
    seen_.clear();
    renderer_ = renderer;
    atlas_ = TextureAtlas::of(renderer);
    format_ = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
      for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ABGR8888 || info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) {
          format_ = info.texture_formats[i];  // the renderer's own first choice copies fastest
          break;
        }
  }
  ++frame_;
}

void Painter::endFrame() {
  // Every second or so drop what has not been drawn for ten; when full, all this frame did not use
  // (a fading tint makes a new colour each frame).
  bool full = cache_.size() > kMaxTextures;
  if (!full && frame_ % 60 != 0) return;
  std::erase_if(seen_, [&](const auto& s) { return s.second + 1 < frame_; });
  uint64_t keep = full ? frame_ : (frame_ > 600 ? frame_ - 600 : 0);
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastUsed < keep) {
      if (!it->second.pixels.empty()) SoftwareRaster::settle(renderer_);  // a kept copy may read them
      if (it->second.slot.ownTexture(it->second.texture)) {
        GeometryQueue::flush(renderer_);  // or sample it
        release(it->second);
      }
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Painter::settleKept() {
  if (!renderer_ || cache_.empty()) return;
  GeometryQueue::flush(renderer_);  // kept copies may sample these textures
  for (const auto& [k, t] : cache_)
    if (!t.pixels.empty()) {
      SoftwareRaster::settle(renderer_);
      return;
    }
}

template <class F>
Painter::Tex* Painter::texture(const Key& key, int w, int h, bool blend, F&& fill) {
  auto it = cache_.find(key);
  if (it != cache_.end() && (!it->second.slot.page || atlas_->touch(it->second.slot))) {
    Tex& found = it->second;
    found.lastUsed = frame_;
    if (found.slot.page) atlas_->adopt(found.slot, found.texture);
    return found.texture ? &found : nullptr;
  }
  if (it != cache_.end()) {  // its atlas page was reclaimed: made again
    release(it->second);
    cache_.erase(it);
  }
  Tex t;
  t.w = w;
  t.h = h;
  t.lastUsed = frame_;
  if (w > 0 && h > 0 && renderer_) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    const bool shared = atlas_ && key.kind != MeshTurned;
    bool abgr = format_ == SDL_PIXELFORMAT_ABGR8888 && !shared;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba c = fill(x, y);
        px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
            abgr ? (uint32_t(c.a) << 24 | uint32_t(c.b) << 16 | uint32_t(c.g) << 8 | c.r)
                 : (uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
      }
    if (shared && atlas_->place(w, h, px.data(), w, t.slot) && atlas_->ready(t.slot)) {
      t.texture = t.slot.page;
      t.blend = true;  // a page blends; opaque pixels blend to themselves
    } else {
      // Not in the atlas, or there only from the next frame: a texture of its own until then.
      t.texture = SDL_CreateTexture(renderer_, abgr ? format_ : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888), SDL_TEXTUREACCESS_STATIC, w, h);
    }
    if (t.slot.ownTexture(t.texture)) {
      SDL_UpdateTexture(t.texture, nullptr, px.data(), w * 4);
      SDL_SetTextureBlendMode(t.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      // Shapes are copied unscaled, where nearest sampling gives the same pixels as linear for far
      // less work on a software GL; only a sprite's picture may be drawn turned.
      if (key.kind != Mesh && key.kind != MeshTurned) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
      t.blend = blend;
      if (!abgr && SoftwareRaster::attached(renderer_)) t.pixels = std::move(px);
    }
  }
  auto [pos, inserted] = cache_.emplace(key, std::move(t));
  return pos->second.texture ? &pos->second : nullptr;
}

void Painter::copy(Tex& t, int sx, int sy, int sw, int sh, int dx, int dy, float degrees) {
  if (sw <= 0 || sh <= 0) return;
  SDL_Rect src{sx, sy, sw, sh}, dst{dx, dy, sw, sh};
  const bool turned = degrees != 0 && std::isfinite(degrees);
  if (!turned && t.slot.page && t.texture == t.slot.page) {
    atlas_->copy(t.slot, sx, sy, sw, sh, dx, dy);
    return;
  }
  if (!turned && !t.pixels.empty() && sx >= 0 && sy >= 0 && sx + sw <= t.w && sy + sh <= t.h &&
      SoftwareRaster::copy(renderer_, t.pixels.data() + static_cast<size_t>(sy) * static_cast<size_t>(t.w) + static_cast<size_t>(sx), t.w, sw,
                           sh, dx, dy, t.blend))
    return;
  if (!turned && t.texture && GeometryQueue::pays(renderer_)) {
    // A copy is two triangles; a panel's tiles and shadows come many of one texture at a time.
    GeometryQueue::copy(renderer_, t.texture, t.w, t.h, sx, sy, sw, sh, dx, dy);
    return;
  }
  SoftwareRaster::settle(renderer_);  // what was kept lands first
  if (turned) {
    // SDL turns clockwise on a y-down screen.
    SDL_RenderCopyEx(renderer_, t.texture, &src, &dst, -static_cast<double>(degrees), nullptr, SDL_FLIP_NONE);
    return;
  }
  SDL_RenderCopy(renderer_, t.texture, &src, &dst);
}

void Painter::tile(Tex& t, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
  if (sw <= 0 || sh <= 0) return;
  for (int y = 0; y < dh; y += sh)
    for (int x = 0; x < dw; x += sw) copy(t, sx, sy, std::min(sw, dw - x), std::min(sh, dh - y), dx + x, dy + y);
}

void Painter::fillRect(const Rect& rect, Color c) {
  PixelRect p = snap(rect);
  if (p.w() <= 0 || p.h() <= 0 || c.a <= 0) return;
  Rgba v = toRgba(c);
  if (v.a == 0) return;
  if (atlas_ && atlas_->whiteFills()) {  // one quad instead of tiles
    const float x0 = static_cast<float>(p.x0), y0 = static_cast<float>(p.y0), x1 = static_cast<float>(p.x1), y1 = static_cast<float>(p.y1);
    DrawVertex q[4] = {{x0, y0, v.r, v.g, v.b, v.a, 0, 0}, {x1, y0, v.r, v.g, v.b, v.a, 0, 0},
                       {x1, y1, v.r, v.g, v.b, v.a, 0, 0}, {x0, y1, v.r, v.g, v.b, v.a, 0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    atlas_->fill(q, 4, idx, 6);
    return;
  }
  Tex* t = texture({Solid, 0, 0, 0, packKey(v)}, kTile, kTile, v.a < 255, [&](int, int) { return v; });
  if (t) tile(*t, 0, 0, kTile, kTile, p.x0, p.y0, p.w(), p.h());
}

void Painter::roundedRect(const Rect& rect, float radius, Color top, Color bottom) {
  PixelRect p = snap(rect);
  int w = p.w(), h = p.h();
  if (w <= 0 || h <= 0 || (top.a <= 0 && bottom.a <= 0)) return;
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  Rgba vt = toRgba(top), vb = toRgba(bottom);
  bool gradient = packKey(vt) != packKey(vb);
  if (radius < 0.5f && !gradient) return fillRect(rect, top);
  int R = static_cast<int>(std::ceil(radius));
  int rq = quarter(radius);
  auto shade = [&](int y) {
    float u = h > 1 ? (static_cast<float>(y) + 0.5f) / static_cast<float>(h) : 0;
    return toRgba(Color::lerp(top, bottom, u));
  };
  if (!gradient) {
    // Four corners baked into one 2R x 2R texture; the cross between them is solid.
    Tex* t = texture({Corners, rq, 0, 0, packKey(vt)}, 2 * R, 2 * R, true, [&](int x, int y) {
      float sd = roundedBoxSdf(x + 0.5f - R, y + 0.5f - R, static_cast<float>(R), static_cast<float>(R), radius);
      Rgba c = vt;
      c.a = static_cast<uint8_t>(std::lround(vt.a * coverage(sd)));
      return c;
    });
    if (!t) return;
    copy(*t, 0, 0, R, R, p.x0, p.y0);
    copy(*t, R, 0, R, R, p.x1 - R, p.y0);
    copy(*t, 0, R, R, R, p.x0, p.y1 - R);
    copy(*t, R, R, R, R, p.x1 - R, p.y1 - R);
    fillRect({static_cast<float>(p.x0 + R), static_cast<float>(p.y0), static_cast<float>(w - 2 * R), static_cast<float>(R)}, top);
    fillRect({static_cast<float>(p.x0), static_cast<float>(p.y0 + R), static_cast<float>(w), static_cast<float>(h - 2 * R)}, top);
    fillRect({static_cast<float>(p.x0 + R), static_cast<float>(p.y1 - R), static_cast<float>(w - 2 * R), static_cast<float>(R)}, top);
    return;
  }
  // Gradient: both caps in one texture of the full height, and a strip tiled across the middle.
  bool opaque = vt.a == 255 && vb.a == 255;
  Key capsKey{GradientCaps, rq, h, 0, packKey(vt), packKey(vb)};
  Tex* caps = texture(capsKey, 2 * R, h, true, [&](int x, int y) {
    // Left cap in columns [0, R), right cap in [R, 2R): the two sides of a box 2R wide.
    float sd = roundedBoxSdf(x + 0.5f - R, y + 0.5f - h * 0.5f, static_cast<float>(R), h * 0.5f, radius);
    Rgba c = shade(y);
    c.a = static_cast<uint8_t>(std::lround(c.a * coverage(sd)));
    return c;
  });
  Tex* strip = texture({GradientStrip, 0, h, 0, packKey(vt), packKey(vb)}, kTile, h, !opaque, [&](int, int y) { return shade(y); });
  if (caps) {
    copy(*caps, 0, 0, R, h, p.x0, p.y0);
    copy(*caps, R, 0, R, h, p.x1 - R, p.y0);
  }
  if (strip) tile(*strip, 0, 0, kTile, h, p.x0 + R, p.y0, w - 2 * R, h);
}

void Painter::ring(const Rect& rect, float radius, float thickness, Color c) {
  PixelRect in = snap(rect);
  int t = static_cast<int>(std::lround(thickness));
  if (t <= 0 || c.a <= 0 || in.w() <= 0 || in.h() <= 0) return;
  radius = std::clamp(radius, 0.0f, std::min(in.w(), in.h()) * 0.5f);
  PixelRect out{in.x0 - t, in.y0 - t, in.x1 + t, in.y1 + t};
  int K = static_cast<int>(std::ceil(radius)) + t;
  Rgba v = toRgba(c);
  float outerR = radius + static_cast<float>(t);
  Tex* tex = texture({RingCorners, quarter(radius), t, 0, packKey(v)}, 2 * K, 2 * K, true, [&](int x, int y) {
    float px = x + 0.5f - K, py = y + 0.5f - K;
    float outer = coverage(roundedBoxSdf(px, py, static_cast<float>(K), static_cast<float>(K), outerR));
    float inner = coverage(roundedBoxSdf(px, py, static_cast<float>(K - t), static_cast<float>(K - t), radius));
    Rgba p = v;
    p.a = static_cast<uint8_t>(std::lround(v.a * outer * (1 - inner)));
    return p;
  });
  if (!tex) return;
  int W = out.w(), H = out.h();
  copy(*tex, 0, 0, K, K, out.x0, out.y0);
  copy(*tex, K, 0, K, K, out.x1 - K, out.y0);
  copy(*tex, 0, K, K, K, out.x0, out.y1 - K);
  copy(*tex, K, K, K, K, out.x1 - K, out.y1 - K);
  auto f = [](int x, int y, int w, int h) {
    return Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  };
  fillRect(f(out.x0 + K, out.y0, W - 2 * K, t), c);
  fillRect(f(out.x0 + K, out.y1 - t, W - 2 * K, t), c);
  fillRect(f(out.x0, out.y0 + K, t, H - 2 * K), c);
  fillRect(f(out.x1 - t, out.y0 + K, t, H - 2 * K), c);
}

void Painter::shadow(const Rect& rect, float radius, float blur, Color c, const Rect* body) {
  if (c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
  blur = std::max(1.0f, blur);
  float half = blur * 0.5f;
  PixelRect out = snap({rect.x - half, rect.y - half, rect.width + blur, rect.height + blur});
  radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  int K = static_cast<int>(std::ceil(radius + blur)) + 1;
  int W = out.w(), H = out.h();
  Rgba v = toRgba(c);
  // The alpha of the shadow of a box whose edge lies half a blur inside the texture's border.
  auto alphaAt = [&](float px, float py, float hx, float hy) {
    float sd = roundedBoxSdf(px, py, hx - half, hy - half, radius);
    return 1 - smooth01((sd + half) / blur);
  };
  // What an opaque body on top hides, a pixel in from its edges: rows and columns of the edge
  // slices inside it need not be drawn.
  PixelRect hide{0, 0, 0, 0};
  if (body) {
    PixelRect b = snap(*body);
    hide = {b.x0 + 1, b.y0 + 1, b.x1 - 1, b.y1 - 1};
  }
  auto rows = [&](int y0, int y1, int& a0, int& a1, int& b0, int& b1) {
    // Splits [y0, y1) into the parts above and below the hidden band.
    a0 = y0;
    a1 = y1;
    b0 = b1 = y1;
    if (!body || hide.y1 <= hide.y0) return;
    a1 = std::clamp(hide.y0, y0, y1);
    b0 = std::clamp(hide.y1, a1, y1);
  };
  bool wide = W >= 2 * K + 1, tall = H >= 2 * K + 1;
  if (!wide) {
    // Too narrow to slice: bake it whole.
    Tex* t = texture({Exact, quarter(radius), quarter(blur), W * 4096 + H, packKey(v)}, W, H, true, [&](int x, int y) {
      Rgba p = v;
      p.a = static_cast<uint8_t>(std::lround(v.a * alphaAt(x + 0.5f - W * 0.5f, y + 0.5f - H * 0.5f, W * 0.5f, H * 0.5f)));
      return p;
    });
    if (t) copy(*t, 0, 0, W, H, out.x0, out.y0);
    return;
  }
  int S = 2 * K + kTile;
  if (!tall) {
    // Short (a button's shadow): ends K wide and a middle strip tiled across, full height.
    Tex* t = texture({ShadowSlice, quarter(radius), quarter(blur), H, packKey(v)}, S, H, true, [&](int x, int y) {
      Rgba p = v;
      p.a = static_cast<uint8_t>(std::lround(v.a * alphaAt(x + 0.5f - S * 0.5f, y + 0.5f - H * 0.5f, S * 0.5f, H * 0.5f)));
      return p;
    });
    if (!t) return;
    copy(*t, 0, 0, K, H, out.x0, out.y0);
    copy(*t, K + kTile, 0, K, H, out.x1 - K, out.y0);
    int a0, a1, b0, b1;
    rows(out.y0, out.y1, a0, a1, b0, b1);
    tile(*t, K, a0 - out.y0, kTile, a1 - a0, out.x0 + K, a0, W - 2 * K, a1 - a0);
    tile(*t, K, b0 - out.y0, kTile, b1 - b0, out.x0 + K, b0, W - 2 * K, b1 - b0);
    return;
  }
  // Nine slices: corners K x K, edge tiles kTile long; the middle is solid.
  Tex* t = texture({ShadowSlice, quarter(radius), quarter(blur), 0, packKey(v)}, S, S, true, [&](int x, int y) {
    Rgba p = v;
    p.a = static_cast<uint8_t>(std::lround(v.a * alphaAt(x + 0.5f - S * 0.5f, y + 0.5f - S * 0.5f, S * 0.5f, S * 0.5f)));
    return p;
  });
  if (!t) return;
  copy(*t, 0, 0, K, K, out.x0, out.y0);
  copy(*t, K + kTile, 0, K, K, out.x1 - K, out.y0);
  copy(*t, 0, K + kTile, K, K, out.x0, out.y1 - K);
  copy(*t, K + kTile, K + kTile, K, K, out.x1 - K, out.y1 - K);
  int top = K, bottom = K, left = K, right = K;  // edge thicknesses left showing
  if (body) {
    top = std::clamp(hide.y0 - out.y0, 0, K);
    bottom = std::clamp(out.y1 - hide.y1, 0, K);
    left = std::clamp(hide.x0 - out.x0, 0, K);
    right = std::clamp(out.x1 - hide.x1, 0, K);
  }
  tile(*t, K, 0, kTile, top, out.x0 + K, out.y0, W - 2 * K, top);
  tile(*t, K, S - bottom, kTile, bottom, out.x0 + K, out.y1 - bottom, W - 2 * K, bottom);
  tile(*t, 0, K, left, kTile, out.x0, out.y0 + K, left, H - 2 * K);
  tile(*t, S - right, K, right, kTile, out.x1 - right, out.y0 + K, right, H - 2 * K);
  if (!body)
    fillRect({static_cast<float>(out.x0 + K), static_cast<float>(out.y0 + K), static_cast<float>(W - 2 * K),
              static_cast<float>(H - 2 * K)},
             c);
}

void Painter::pie(const Rect& rect, float startDeg, float sweepDeg, Color c) {
  if (c.a <= 0 || rect.width <= 0 || rect.height <= 0 || sweepDeg == 0) return;
  sweepDeg = std::clamp(sweepDeg, -360.0f, 360.0f);
  Vec2 ctr = rect.center();
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  int steps = std::max(2, static_cast<int>(std::fabs(sweepDeg) / 360.0f * 96.0f) + 1);
  std::vector<Vec2> pts;
  pts.push_back(ctr);
  for (int i = 0; i <= steps; ++i) {
    float a = (startDeg + sweepDeg * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
    Vec2 d{std::cos(a), -std::sin(a)};  // screen y points down
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e9f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e9f;
    pts.push_back(ctr + d * std::min(tx, ty));
  }
  polygon(pts, c);
}

void Painter::polygon(const std::vector<Vec2>& points, Color c) {
  if (points.size() < 3 || c.a <= 0 || !renderer_) return;
  SDL_Color s = toSdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (const Vec2& p : points) v.push_back(SDL_Vertex{{p.x, p.y}, s, {0, 0}});
  // A fan from the first point: convex shapes and pies (star-shaped about their centre).
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  auto* dv = reinterpret_cast<DrawVertex*>(v.data());
  if (atlas_) {
    atlas_->fill(dv, static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    return;
  }
  if (!SoftwareRaster::draw(renderer_, dv, static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), true))
    GeometryQueue::draw(renderer_, nullptr, dv, static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

namespace {

// Rasterises a sprite's triangles, in order, into w x h straight-alpha pixels with 2 x 2 samples
// per pixel. Sprite y points up; the picture's rows run downwards.
std::vector<Rgba> rasterize(const VectorSprite& sp, int w, int h, Color tint) {
  constexpr int kSS = 2;
  const int W = w * kSS, H = h * kSS;
  std::vector<float> acc(static_cast<size_t>(W) * static_cast<size_t>(H) * 4, 0.0f);  // premultiplied
  Vec2 lo = sp.boundsMin, size = sp.boundsMax - sp.boundsMin;
  if (size.x <= 0 || size.y <= 0) return std::vector<Rgba>(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{0, 0, 0, 0});
  auto map = [&](Vec2 v) { return Vec2{(v.x - lo.x) / size.x * W, (sp.boundsMax.y - v.y) / size.y * H}; };
  auto edge = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  for (size_t t = 0; t + 2 < sp.indices.size(); t += 3) {
    int i0 = sp.indices[t], i1 = sp.indices[t + 1], i2 = sp.indices[t + 2];
    int n = static_cast<int>(sp.vertices.size());
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    Vec2 p0 = map(sp.vertices[static_cast<size_t>(i0)].position), p1 = map(sp.vertices[static_cast<size_t>(i1)].position),
         p2 = map(sp.vertices[static_cast<size_t>(i2)].position);
    Color c0 = sp.vertices[static_cast<size_t>(i0)].color * tint, c1 = sp.vertices[static_cast<size_t>(i1)].color * tint,
          c2 = sp.vertices[static_cast<size_t>(i2)].color * tint;
    float area = edge(p0, p1, p2);
    if (std::fabs(area) < 1e-6f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        Vec2 p{x + 0.5f, y + 0.5f};
        float w0 = edge(p1, p2, p) / area, w1 = edge(p2, p0, p) / area, w2 = edge(p0, p1, p) / area;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float a = std::clamp(c0.a * w0 + c1.a * w1 + c2.a * w2, 0.0f, 1.0f);
        if (a <= 0) continue;
        float* d = &acc[(static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)) * 4];
        float r = c0.r * w0 + c1.r * w1 + c2.r * w2, g = c0.g * w0 + c1.g * w1 + c2.g * w2,
              b = c0.b * w0 + c1.b * w1 + c2.b * w2;
        d[0] = r * a + d[0] * (1 - a);
        d[1] = g * a + d[1] * (1 - a);
        d[2] = b * a + d[2] * (1 - a);
        d[3] = a + d[3] * (1 - a);
      }
  }
  std::vector<Rgba> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < kSS; ++sy)
        for (int sx = 0; sx < kSS; ++sx) {
          const float* s = &acc[(static_cast<size_t>(y * kSS + sy) * static_cast<size_t>(W) + static_cast<size_t>(x * kSS + sx)) * 4];
          for (int k = 0; k < 4; ++k) sum[k] += s[k];
        }
      float a = sum[3] / (kSS * kSS);
      auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          a > 0 ? Rgba{ch(sum[0] / sum[3]), ch(sum[1] / sum[3]), ch(sum[2] / sum[3]), ch(a)} : Rgba{0, 0, 0, 0};
    }
  return out;
}

}  // namespace

template <class Make>
void Painter::picture(const Key& key, const std::shared_ptr<const void>& owner, int x, int y, float degrees, Make&& make) {
  const int w = key.a, h = key.b;
  std::vector<Rgba> px;  // made only when the texture is
  Tex* t = texture(key, w, h, true, [&](int i, int j) {
    if (px.empty()) px = make();
    return px[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
  });
  if (!t) return;
  if (!px.empty()) t->keep = owner;  // the address stays the owner's while the texture is cached
  copy(*t, 0, 0, w, h, x, y, degrees);
}

namespace {

Painter::Key pictureKey(int kind, const void* owner, int w, int h, Color tint) {
  auto bits = reinterpret_cast<uintptr_t>(owner);
  return {kind, w, h, static_cast<int>(bits & 0xFFFFFFFFu), packKey(toRgba(tint)), static_cast<uint32_t>(bits >> 32)};
}

}  // namespace

void Painter::mesh(const SpritePtr& sprite, const Rect& rect, Color tint, float degrees) {
  if (!sprite || !renderer_ || tint.a <= 0) return;
  PixelRect p = snap(rect);
  int w = std::min(p.w(), 2048), h = std::min(p.h(), 2048);
  if (w <= 0 || h <= 0) return;
  const bool turned = degrees != 0 && std::isfinite(degrees);
  picture(pictureKey(turned ? MeshTurned : Mesh, sprite.get(), w, h, tint), sprite, p.x0, p.y0, degrees,
          [&] { return rasterize(*sprite, w, h, tint); });
}

namespace {

// What a flat sprite draws into w x h straight-alpha pixels, by SDL's software renderer on a
// transparent surface. Blending onto transparency leaves each pixel's colour multiplied by its
// alpha (what covers it is exact where the picture is opaque), so translucent pixels are divided
// back: copied with blending, the picture lands as its shapes would, composited first.
std::vector<Rgba> drawn(const Sprite& s, int w, int h, Color tint) {
  std::vector<Rgba> out(static_cast<size_t>(w) * static_cast<size_t>(h), Rgba{0, 0, 0, 0});
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (r) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    {
      Painter scratch;  // its textures go before the renderer does
      scratch.beginFrame(r);
      s.draw(scratch, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, tint);
    }
    GeometryQueue::flush(r);
    SDL_RenderFlush(r);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x];
        const int a = static_cast<int>(p >> 24);
        if (a == 0) continue;
        auto un = [a](uint32_t c) { return static_cast<uint8_t>(a == 255 ? c : std::min<uint32_t>(255, (c * 255 + static_cast<uint32_t>(a) / 2) / static_cast<uint32_t>(a))); };
        out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF),
                                                                                       static_cast<uint8_t>(a)};
      }
    }
    // Whatever drew on it registered this renderer.
    TextureAtlas::forget(r);
    GeometryQueue::forget(r);
    SDL_DestroyRenderer(r);
  }
  if (surface) SDL_FreeSurface(surface);
  return out;
}

}  // namespace

void Painter::sprite(const SpriteRef& sprite, const Rect& rect, Color tint) {
  if (!sprite || !sprite->draw || !renderer_) return;
  if (!atlas_ || !sprite->flat) {
    sprite->draw(*this, rect, tint);
    return;
  }
  if (tint.a <= 0) return;
  PixelRect p = snap(rect);
  int w = std::min(p.w(), 2048), h = std::min(p.h(), 2048);
  if (w <= 0 || h <= 0) return;
  const Key key = pictureKey(Drawn, sprite.get(), w, h, tint);
  if (!cache_.contains(key)) {
    auto [it, fresh] = seen_.try_emplace(key, frame_);
    if (fresh || it->second + 1 != frame_) {  // not drawn in the frame before (twice in one frame is once)
      it->second = frame_;
      sprite->draw(*this, rect, tint);
      return;
    }
    seen_.erase(it);
  }
  picture(key, sprite, p.x0, p.y0, 0, [&] { return drawn(*sprite, w, h, tint); });
}

}  // namespace um::ui
