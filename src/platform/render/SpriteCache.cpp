#include "platform/render/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"

namespace um {

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  jobs_.clear();
}

Image SpriteCache::rasterize(const VectorSprite& s, float ppu, int ss, Vec2& minLocal) {
  SpriteRasterizer r(s, ppu, ss);
  while (!r.done()) r.step();
  minLocal = r.minLocal();
  return std::move(r.image());
}

const SpriteCache::Entry* SpriteCache::get(const SpritePtr& sprite, float ppu) {
  if (!sprite || !renderer_ || sprite->triangleCount() < kMinTriangles || ppu <= 0.5f) return nullptr;
  const Vec2 size = sprite->size() * ppu;
  if ((size.x + 3) * (size.y + 3) > kMaxPixels) return nullptr;
  const int bucket = static_cast<int>(std::lround(std::log2(ppu) * 8));
  const Key key{sprite.get(), bucket};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (it->second.sprite.lock() == sprite) {
      it->second.lastUsed = frame_;
      return it->second.texture ? &it->second : nullptr;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);  // another sprite at a reused address
    entries_.erase(it);
  }
  // A picture under way of this size, or else of one near enough to stand in for it once done: a
  // sprite that grows on screen asks for a new size every frame or two, and starting afresh each
  // time would finish none of them.
  auto job = jobs_.end();
  int jobGap = kReach + 1;
  for (auto j = jobs_.lower_bound({sprite.get(), bucket - kReach});
       j != jobs_.end() && j->first.first == sprite.get() && j->first.second <= bucket + kReach; ++j) {
    const int gap = std::abs(j->first.second - bucket);
    if (gap < jobGap) {  // a job holds its sprite, so its address is this sprite's
      job = j;
      jobGap = gap;
    }
  }
  if (job == jobs_.end()) {
    if (madeThisFrame_ >= kMaxNewPerFrame) return nearest(sprite, bucket);
    ++madeThisFrame_;
    job = jobs_.emplace(key, Job{sprite, std::make_unique<SpriteRasterizer>(*sprite, scaleOf(bucket), 3), 0}).first;
  }
  job->second.lastAsked = frame_;
  SpriteRasterizer& r = *job->second.raster;
  while (!r.done() && (budget_ == 0 || spent_ < budget_)) spent_ += r.step();
  if (r.done()) {
    finish(job->first, job->second);
    jobs_.erase(job);
  }
  return nearest(sprite, bucket);
}

float SpriteCache::scaleOf(int bucket) { return std::exp2(static_cast<float>(bucket) / 8); }

void SpriteCache::finish(const Key& key, Job& job) {
  Entry e;
  e.sprite = job.sprite;
  e.lastUsed = frame_;
  e.minLocal = job.raster->minLocal();
  Image& img = job.raster->image();
  if (!img.empty()) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (e.texture) {
      SDL_UpdateTexture(e.texture, nullptr, img.rgba.data(), img.width * 4);
      e.width = img.width;
      e.height = img.height;
      if (keepImages_) e.image = std::move(img);
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      e.unitsPerPixel = 1 / scaleOf(key.second);
    } else {
      Log::warning("render: cannot cache sprite \"", job.sprite->name, "\": ", SDL_GetError());
    }
  }
  if (auto old = entries_.find(key); old != entries_.end() && old->second.texture) SDL_DestroyTexture(old->second.texture);
  entries_.insert_or_assign(key, std::move(e));
}

// The finished picture of the sprite nearest in size, within an octave: drawn scaled, it looks
// far closer to the final one than the bare triangles do, and costs far less than they may.
const SpriteCache::Entry* SpriteCache::nearest(const SpritePtr& sprite, int bucket) {
  Entry* best = nullptr;
  int bestGap = kReach + 1;
  for (auto it = entries_.lower_bound({sprite.get(), bucket - kReach});
       it != entries_.end() && it->first.first == sprite.get() && it->first.second <= bucket + kReach; ++it) {
    const int gap = std::abs(it->first.second - bucket);
    // On a tie the larger picture: shrinking it loses less than enlarging the smaller.
    if (it->second.texture && it->second.sprite.lock() == sprite && (gap < bestGap || (gap == bestGap && it->first.second > bucket))) {
      best = &it->second;
      bestGap = gap;
    }
  }
  if (best) best->lastUsed = frame_;
  return best;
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
  // A picture that nobody asked for in this frame is not worth finishing (the blast that grew
  // past it); its memory goes at once.
  std::erase_if(jobs_, [&](const auto& j) { return j.second.lastAsked != frame_; });
  ++frame_;
  madeThisFrame_ = 0;
  spent_ = 0;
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
