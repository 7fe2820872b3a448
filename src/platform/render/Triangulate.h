#pragma once
// Triangulation of a simple polygon (either winding). Shapes that are monotone along x (ground
// profiles: a terrain line closed by its bottom corners) take a linear-time path; anything else
// is ear-clipped. Degenerate or self-touching input still yields triangles and never loops.
#include <vector>

#include "platform/core/Math.h"

namespace um {

// Indices into `polygon`, three per triangle.
std::vector<int> triangulatePolygon(const std::vector<Vec2>& polygon);

// Twice the signed area: positive for counter-clockwise points.
float signedArea2(const std::vector<Vec2>& polygon);

}  // namespace um
