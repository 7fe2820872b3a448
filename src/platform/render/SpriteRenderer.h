#pragma once
// Draws a VectorSprite at its object's transform. The colour multiplies the sprite's own colours
// (alpha 0 hides it). In tiled mode the sprite's bounds are one tile and the pattern repeats across
// `size` (world units), cut at the edges; the pivot keeps its relative place in the drawn area.
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/VectorSprite.h"

namespace um {

enum class SpriteDrawMode { Simple, Tiled };

// Consecutive triangles of a sprite that lie close together, with the box around them.
struct SpriteStretch {
  Vec2 min, max;
  SpriteRange range;
};

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // drawn size in tiled mode

  // The whole mesh this renderer stands for, in the object's local space (the tiled pattern in
  // tiled mode, built on demand; drawing itself only visits the tiles in view).
  const VectorSprite* drawnMesh();
  void draw(RenderContext& ctx) override;
  // A sprite that opens with opaque rectangles filling its box (each four corners, two triangles;
  // no turn on the screen) covers that box.
  bool opaqueCover(const RenderContext& ctx, Vec2& screenMin, Vec2& screenMax) override;

  // Most tiles one tiled sprite draws; beyond this the pattern is cut off.
  static constexpr int kMaxTiles = 8192;
  // Meshes of at least this many triangles send only their stretches that reach the screen.
  static constexpr int kStretchMinTriangles = 64;

 private:
  void drawPicture(RenderContext& ctx, const Affine2& toScreen);
  void drawTiled(RenderContext& ctx, const Affine2& local);
  void addVisible(RenderContext& ctx, const Affine2& toScreen);
  VectorSprite tiled_;
  VectorSprite clipped_;
  SpritePtr tiledFrom_;  // held so that a new sprite never reuses its address
  Vec2 tiledSize_{-1, -1};
  std::vector<SpriteStretch> stretches_;
  SpritePtr stretchesOf_;
};

// The part of `sprite` inside the rectangle [min, max] (triangles cut at its edges).
void clipSpriteToRect(const VectorSprite& sprite, Vec2 min, Vec2 max, VectorSprite& out);

// Cuts the sprite's triangles, in their order, into stretches each at most `maxWidth` units wide
// (a wider triangle makes one of its own) and of at most `maxTriangles`.
void buildStretches(const VectorSprite& sprite, float maxWidth, int maxTriangles, std::vector<SpriteStretch>& out);

// Repeats `tile` across the rectangle [min, max], clipping the tiles that cross its edges.
void buildTiledMesh(const VectorSprite& tile, Vec2 min, Vec2 max, VectorSprite& out, int maxTiles);

}  // namespace um
