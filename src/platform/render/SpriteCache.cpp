#include "platform/render/SpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SoftwareRaster.h"

namespace um {

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  if (!entries_.empty()) SoftwareRaster::settle(renderer_);  // a kept blit may read a picture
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
    SoftwareRaster::settle(renderer_);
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
  if (auto old = entries_.find(key); old != entries_.end()) {
    SoftwareRaster::settle(renderer_);
    if (old->second.texture) SDL_DestroyTexture(old->second.texture);
  }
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
      SoftwareRaster::settle(renderer_);
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace um
