#pragma once
// Painter: the shapes widgets are made of, in screen pixels: solid and rounded rectangles (with a
// vertical gradient), rings (outlines), soft shadows and the pie of a radial fill. Shapes are baked
// once into small textures (corners, edges, tiles) and drawn as unscaled copies, which every SDL
// renderer does fast, the software one included; opaque areas are copied without blending.
// Rectangles snap to whole pixels, so straight edges are crisp without smoothing.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/TextureAtlas.h"
#include "platform/render/VectorSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace um::ui {

class Painter {
 public:
  Painter() = default;
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void beginFrame(SDL_Renderer* renderer);
  void endFrame();
  SDL_Renderer* renderer() const { return renderer_; }

  void fillRect(const Rect& rect, Color c);
  // `bottom` is the colour at the lower edge (a gradient from `top`).
  void roundedRect(const Rect& rect, float radius, Color top, Color bottom);
  void roundedRect(const Rect& rect, float radius, Color c) { roundedRect(rect, radius, c, c); }
  // A band of `thickness` pixels around the outside of a rounded rectangle.
  void ring(const Rect& rect, float radius, float thickness, Color c);
  // The soft shadow of a rounded rectangle, fading out over `blur` pixels across its edge. Given
  // the rectangle of an opaque body drawn on top, it leaves out what that body hides.
  void shadow(const Rect& rect, float radius, float blur, Color c, const Rect* body = nullptr);
  // The part of a rectangle swept from `startDeg` (0 = right, counter-clockwise positive as the
  // player sees it) through `sweepDeg`; negative sweeps go clockwise.
  void pie(const Rect& rect, float startDeg, float sweepDeg, Color c);
  void polygon(const std::vector<Vec2>& points, Color c);
  // A vector sprite fitted to a rectangle (its bounds onto the rectangle), tinted; rasterised once
  // per size and tint, smoothed by four samples a pixel.
  // `degrees` turns the picture about the rectangle's centre, counter-clockwise as the player sees
  // it (a rolling wheel); the rectangle itself does not turn.
  void mesh(const SpritePtr& sprite, const Rect& rect, Color tint, float degrees = 0);
  // A sprite drawn by its function into the rectangle. A flat one, where pictures share an atlas
  // (OpenGL), is drawn once per size and tint into a picture that is copied after, at whole pixels
  // (a gauge's icon is a hundred shapes), once it has been drawn at that size and tint in two frames
  // running: one that grows or fades draws its shapes, and fills no page with pictures of a frame.
  // Elsewhere every sprite draws itself each time.
  void sprite(const SpriteRef& sprite, const Rect& rect, Color tint);

  size_t cachedTextures() const { return cache_.size(); }

  struct Key {
    int kind = 0;
    int a = 0, b = 0, c = 0;
    uint32_t c1 = 0, c2 = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = 1469598103934665603ull;
      for (uint64_t v : {uint64_t(k.kind), uint64_t(uint32_t(k.a)), uint64_t(uint32_t(k.b)), uint64_t(uint32_t(k.c)),
                         uint64_t(k.c1), uint64_t(k.c2)})
        h = (h ^ v) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };

 private:
  // Draws what the renderer keeps of this frame when some of it may be copied from this cache or
  // sample its textures, before they go.
  void settleKept();
  struct Tex {
    SDL_Texture* texture = nullptr;  // its own, or the atlas page that holds it
    TextureAtlas::Slot slot;         // where in the atlas, when it is there
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
    std::shared_ptr<const void> keep;  // what the texture was made from, alive while it is cached
    // The same pixels (ARGB8888), kept when the renderer draws on a surface of its own: copied
    // straight there, they cost far less than SDL's copy of the texture.
    std::vector<uint32_t> pixels;
    bool blend = true;
  };
  // Makes (or finds) a texture from RGBA pixels produced by `fill(x, y) -> packed RGBA`.
  template <class F>
  Tex* texture(const Key& key, int w, int h, bool blend, F&& fill);
  void copy(Tex& t, int sx, int sy, int sw, int sh, int dx, int dy, float degrees = 0);
  // Copies the picture of `owner` kept under `key` (key.a x key.b pixels) to (x, y), made by
  // `make` (straight-alpha pixels, row by row) when it is not cached.
  template <class Make>
  void picture(const Key& key, const std::shared_ptr<const void>& owner, int x, int y, float degrees, Make&& make);
  // Covers a destination area with a source region by unscaled copies.
  void tile(Tex& t, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
  void release(Tex& t);

  TextureAtlas* atlas_ = nullptr;  // where the renderer's pictures share a texture

  SDL_Renderer* renderer_ = nullptr;
  uint32_t format_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<Key, Tex, KeyHash> cache_;
  std::unordered_map<Key, uint64_t, KeyHash> seen_;  // flat sprites not yet kept: the frame each was last drawn
};

}  // namespace um::ui
