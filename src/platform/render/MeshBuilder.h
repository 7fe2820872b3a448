#pragma once
// Builds VectorSprites from shapes: filled polygons (flat or with a vertical gradient), strokes
// (outlines with mitred corners), circles, rounded rectangles, and other sprites placed with a
// transform. Shapes are added in drawing order: later ones cover earlier ones.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/VectorSprite.h"

namespace um {

class MeshBuilder {
 public:
  MeshBuilder& polygon(const std::vector<Vec2>& points, Color color);
  // Colour by height: `top` at the highest point, `bottom` at the lowest.
  MeshBuilder& polygonGradient(const std::vector<Vec2>& points, Color top, Color bottom);
  // The area between the line y = `base` and a ridge above it running left to right (x rising), in
  // the same vertical gradient as polygonGradient of that outline. Made of a rectangle up to the
  // ridge's lowest point and a column under each ridge segment above it: no triangle spans the
  // width, which is what a rasteriser pays for (a fan of the outline is slivers across it).
  MeshBuilder& skyline(const std::vector<Vec2>& ridge, float base, Color top, Color bottom);
  // A band of the given width centred on the path.
  MeshBuilder& stroke(const std::vector<Vec2>& points, float width, Color color, bool closed);
  MeshBuilder& triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  MeshBuilder& quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color ca, Color cb, Color cc, Color cd);
  MeshBuilder& rect(Vec2 min, Vec2 max, Color color);
  MeshBuilder& circle(Vec2 center, float radius, Color color, int segments = 0);
  // A fan with `inner` at the centre and `outer` on the rim: soft glows and shading.
  MeshBuilder& radialGradient(Vec2 center, float radius, Color inner, Color outer, int segments = 0);
  MeshBuilder& ring(Vec2 center, float radius, float width, Color color, int segments = 0);
  MeshBuilder& append(const VectorSprite& sprite, const Affine2& transform = {}, Color tint = Color::white());

  // Point lists for the shapes above, to fill and outline alike.
  static std::vector<Vec2> circlePoints(Vec2 center, float radius, int segments = 0);
  static std::vector<Vec2> ellipsePoints(Vec2 center, Vec2 radii, int segments = 0);
  static std::vector<Vec2> roundedRectPoints(Vec2 min, Vec2 max, float radius, int cornerSegments = 5);

  bool empty() const { return sprite_.vertices.empty(); }
  VectorSprite& sprite() { return sprite_; }
  // Finishes the sprite (bounds computed) and leaves the builder empty.
  SpritePtr build(std::string name = {});

 private:
  int vertex(Vec2 p, Color c);
  VectorSprite sprite_;
};

}  // namespace um
