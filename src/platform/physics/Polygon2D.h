#pragma once
// Plain polygon geometry used by the colliders: cleaning paths, ear-clipping triangulation and
// merging the triangles back into convex pieces that Box2D can take.
#include <vector>

#include "platform/core/Math.h"

namespace um::polygon2d {

float signedArea(const std::vector<Vec2>& path);  // > 0 when counter-clockwise
// Drops repeated points (closer than minDistance, the closing pair included) and points on a
// straight line between their neighbours.
std::vector<Vec2> clean(const std::vector<Vec2>& path, float minDistance);
bool isConvex(const std::vector<Vec2>& ccwPath);
bool contains(const std::vector<Vec2>& path, Vec2 p);  // even-odd rule
// Triangles of a simple counter-clockwise polygon, as index triples.
std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& ccwPath);
// Convex counter-clockwise pieces of at most maxVertices covering the simple polygon (any winding).
std::vector<std::vector<Vec2>> decompose(const std::vector<Vec2>& path, int maxVertices = 8);

}  // namespace um::polygon2d
