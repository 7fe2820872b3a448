#pragma once
// Pictures of vector sprites rasterised once into textures (antialiased), so that a sprite of a
// hundred triangles costs one textured quad per frame. Keyed by sprite and by its size on screen in
// steps of 1/8 octave; entries unused for a while are dropped. Used by the render device.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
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
  // better (few triangles, or too large on screen).
  const Entry* get(const SpritePtr& sprite, float pixelsPerUnit);
  // Drops entries not used for `keepFrames` frames; call once per frame.
  void endFrame(int keepFrames = 180);
  void clear();
  size_t size() const { return entries_.size(); }

  // The rasteriser, also usable on its own: the sprite's triangles at `pixelsPerUnit` into a
  // straight-alpha RGBA image with `supersample`^2 samples per pixel. minLocal gets the local
  // point of the image's top-left corner.
  static Image rasterize(const VectorSprite& sprite, float pixelsPerUnit, int supersample, Vec2& minLocal);

  // Draws `src` into a 32-bit ARGB surface through `texToScreen` (texel corners to pixels),
  // colours multiplied by `tint`, blended over what is there; nearest texel, clipped to the surface.
  static void blitAffine(SDL_Surface* dst, const Image& src, const Affine2& texToScreen, Color tint);

  static constexpr int kMaxPixels = 320 * 320;
  static constexpr int kMinTriangles = 8;
  // New pictures made per frame at most; the rest draw as triangles until a later frame, so a
  // freshly loaded scene does not stall its first frame.
  static constexpr int kMaxNewPerFrame = 32;

 private:
  SDL_Renderer* renderer_;
  bool keepImages_ = true;
  std::map<std::pair<const VectorSprite*, int>, Entry> entries_;
  uint64_t frame_ = 0;
  int madeThisFrame_ = 0;
};

}  // namespace um
