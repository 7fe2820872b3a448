#pragma once
// Collects coloured triangles in screen pixels and hands them to SDL_RenderGeometry in one call.
// Renderers and UI widgets append to the device's batch; the device flushes it when the target or
// blend state changes and at the end of each layer.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/VectorSprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace um {

// Same layout as SDL_Vertex (checked where SDL is included).
struct DrawVertex {
  float x, y;
  uint8_t r, g, b, a;
  float u, v;
};

// A run of a sprite's triangles: the indices [firstIndex, firstIndex + indexCount), which refer
// only to the vertices [firstVertex, firstVertex + vertexCount).
struct SpriteRange {
  int firstIndex = 0, indexCount = 0;
  int firstVertex = 0, vertexCount = 0;
};

class DrawBatch {
 public:
  // The renderer that a change of texture flushes to (the device binds its own).
  void bind(SDL_Renderer* renderer) { renderer_ = renderer; }

  // The mesh of a sprite through `toScreen`, colours multiplied by `tint`.
  void addSprite(const VectorSprite& sprite, const Affine2& toScreen, Color tint = Color::white());
  // Only the triangles of `range` (which the caller keeps inside the sprite).
  void addSpriteRange(const VectorSprite& sprite, const Affine2& toScreen, Color tint, const SpriteRange& range);
  void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
  // Raw vertices; indices relative to the first of them.
  void addMesh(const DrawVertex* vertices, int vertexCount, const int* indices, int indexCount);
  // A textured quad (corners in order, with their uv and colour); consecutive quads of one texture
  // go out in one call.
  void addTexturedQuad(SDL_Texture* texture, const DrawVertex (&corners)[4]);

  void flush(SDL_Renderer* renderer);
  void clear();
  size_t vertexCount() const { return vertices_.size(); }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Every triangle ever added, flushed or not (for statistics).
  uint64_t trianglesAdded() const { return added_ + indices_.size() / 3; }

  static DrawVertex vertex(Vec2 p, Color c);
  // Places a sprite (y up, in units) on the screen (y down, in pixels): its origin at `centerPx`,
  // one unit = `pixelsPerUnit` pixels. UI images draw their sprites through this.
  static Affine2 screenPlacement(Vec2 centerPx, float pixelsPerUnit, float degrees = 0) {
    return Affine2::translation(centerPx) * Affine2::scaling({pixelsPerUnit, -pixelsPerUnit}) * Affine2::rotation(degrees);
  }

 private:
  void useTexture(SDL_Texture* texture);
  // Opaque runs go out without blending, which the software renderer fills about twice as fast.
  void useBlend(bool blend);
  static bool anyTranslucent(const DrawVertex* v, size_t n);

  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawVertex> scratch_;  // a sprite's vertices on the screen, before they join a run
  std::vector<int> shown_;           // a sprite range's indices without its clear triangles
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint64_t added_ = 0;
  bool blend_ = true;
};

}  // namespace um
