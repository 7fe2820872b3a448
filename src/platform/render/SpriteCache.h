#pragma once
// Pictures of vector sprites rasterised once into textures (antialiased), so that a sprite of a
// hundred triangles costs one textured quad per frame. Keyed by sprite and by its size on screen in
// steps of 1/8 octave; entries unused for a while are dropped. Used by the render device.
// With a budget, new pictures are made a band at a time within so many samples a frame: a scene's
// first frames or a sprite that grows on screen (a blast) never stall a frame. Until its picture is
// whole a sprite draws from its nearest finished size, or as triangles.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/SpriteRasterizer.h"
#include "platform/render/VectorSprite.h"
#include "platform/storage/Image.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace um {

class SpriteCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Image image;  // the same picture in memory, for drawing straight into a surface
    int width = 0, height = 0;
    Vec2 minLocal;         // sprite-local point at the texture's top-left corner
    float unitsPerPixel = 1;
    std::weak_ptr<const VectorSprite> sprite;
    uint64_t lastUsed = 0;
  };

  // keepImages: also keep each picture in memory (Entry::image), for a renderer that draws straight
  // into a surface; a window's renderer never reads them, so they would only take room.
  explicit SpriteCache(SDL_Renderer* renderer, bool keepImages = true) : renderer_(renderer), keepImages_(keepImages) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The entry for drawing `sprite` at `pixelsPerUnit`, or null when drawing its triangles is
  // better (few triangles, or too large on screen, or no picture of it made yet). While the
  // picture of this size is being made, one of another size near it may come back.
  const Entry* get(const SpritePtr& sprite, float pixelsPerUnit);
  // Samples a frame spent on making pictures (0: a picture is made whole when first asked for,
  // as for a frame drawn on demand, where no frame rate is at stake).
  void setBudget(int64_t samplesPerFrame) { budget_ = samplesPerFrame < 0 ? 0 : samplesPerFrame; }
  // Drops entries not used for `keepFrames` frames, and pictures left half made that nobody asked
  // for in the last frame; call once per frame.
  void endFrame(int keepFrames = 180);
  void clear();
  size_t size() const { return entries_.size(); }
  size_t pending() const { return jobs_.size(); }

  // The rasteriser, also usable on its own: the sprite's triangles at `pixelsPerUnit` into a
  // straight-alpha RGBA image with `supersample`^2 samples per pixel. minLocal gets the local
  // point of the image's top-left corner.
  static Image rasterize(const VectorSprite& sprite, float pixelsPerUnit, int supersample, Vec2& minLocal);

  static constexpr int kMaxPixels = 320 * 320;
  static constexpr int kMinTriangles = 8;
  // New pictures made per frame at most; the rest draw as triangles until a later frame, so a
  // freshly loaded scene does not stall its first frame.
  static constexpr int kMaxNewPerFrame = 32;
  // A frame's budget for a continuously drawn device: about half a millisecond of rasterising.
  static constexpr int64_t kFrameBudget = 64 * 1024;

 private:
  using Key = std::pair<const VectorSprite*, int>;  // the sprite and its size bucket
  struct Job {
    SpritePtr sprite;  // held until the picture is done or dropped
    std::unique_ptr<SpriteRasterizer> raster;
    uint64_t lastAsked = 0;
  };
  // Buckets (an octave) that a picture standing in for another size may be off.
  static constexpr int kReach = 8;
  static float scaleOf(int bucket);  // pixels a unit
  void finish(const Key& key, Job& job);
  const Entry* nearest(const SpritePtr& sprite, int bucket);

  SDL_Renderer* renderer_;
  bool keepImages_ = true;
  std::map<Key, Entry> entries_;
  std::map<Key, Job> jobs_;
  uint64_t frame_ = 0;
  int madeThisFrame_ = 0;
  int64_t budget_ = 0;
  int64_t spent_ = 0;  // this frame
};

}  // namespace um
