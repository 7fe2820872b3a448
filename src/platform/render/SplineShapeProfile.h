#pragma once
// How a spline shape looks: the fill of its closed inside and the edge strip along its upward
// faces (grass on a hill, snow on a ridge). A profile is shared by every shape that uses it;
// content/art makes the game's ground styles.
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/VectorSprite.h"

namespace um {

struct ShapeFillStyle {
  bool enabled = true;
  Color color = Color::rgb8(122, 82, 48);
  // A band under the surface, shading from shadeColor at the outline to `color` at shadeDepth.
  Color shadeColor = Color::rgb8(150, 104, 62);
  float shadeDepth = 0;  // world units; 0 for none
  // Pictures scattered inside (stones, bones, roots), about one per spacing x spacing cell,
  // never closer than minDepth to the outline.
  SpritePtr decoration;
  float decorationSpacing = 3;
  float decorationMinDepth = 1;
  // A dark line around the whole shape.
  Color outlineColor = Color::rgb8(40, 26, 18);
  float outlineWidth = 0;
};

struct ShapeEdgeStyle {
  bool enabled = true;
  float width = 0.6f;
  float outside = 0.35f;  // share of the width above the outline
  Color color = Color::rgb8(120, 190, 60);       // outer side of the strip
  Color innerColor = Color::rgb8(80, 150, 40);   // inner side
  Color outlineColor = Color::rgb8(30, 60, 20);  // line along the outer border
  float outlineWidth = 0.08f;
  // Faces whose outward normal is within this many degrees of straight up get the edge.
  float maxAngle = 65;
  // Pictures along the edge (tufts, flowers), one every spacing units, standing on the outline.
  SpritePtr decoration;
  float decorationSpacing = 4;
};

struct SplineShapeProfile {
  ShapeFillStyle fill;
  ShapeEdgeStyle edge;
};

using ShapeProfilePtr = std::shared_ptr<const SplineShapeProfile>;

}  // namespace um
