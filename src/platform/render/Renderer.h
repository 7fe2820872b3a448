#pragma once
// Base of everything drawn in the world. The device draws every active renderer of the loaded
// scenes through the main camera, sorted by sortingOrder (low first), then by z (a greater z is
// farther away and drawn first), then in creation order.
#include "platform/core/Component.h"
#include "platform/render/Affine2.h"
#include "platform/render/DrawBatch.h"

namespace um {

class RenderDevice;
class Camera;
class SpriteCache;

// What a renderer needs to draw one frame.
struct RenderContext {
  RenderDevice* device = nullptr;
  DrawBatch* batch = nullptr;
  Affine2 worldToScreen;
  float pixelsPerUnit = 1;
  Vec2 viewMin, viewMax;  // the visible world rectangle, for culling
  int width = 0, height = 0;
  SpriteCache* spriteCache = nullptr;  // null: draw every sprite's triangles

  bool visible(Vec2 worldMin, Vec2 worldMax) const {
    return worldMax.x >= viewMin.x && worldMin.x <= viewMax.x && worldMax.y >= viewMin.y && worldMin.y <= viewMax.y;
  }
};

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  // Draw into ctx.batch in screen pixels.
  virtual void draw(RenderContext& ctx) = 0;
  // A screen rectangle (pixels) that draw() will certainly cover with opaque colour this frame, if
  // the renderer knows one. What renderers drawn before it would put there is not drawn at all.
  virtual bool opaqueCover(const RenderContext&, Vec2& /*screenMin*/, Vec2& /*screenMax*/) { return false; }
};

// The object's transform as a 2D map (position, rotation about z, lossy scale).
Affine2 objectToWorld(const Transform& t);

}  // namespace um
