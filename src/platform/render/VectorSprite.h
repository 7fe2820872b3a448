#pragma once
// A sprite made in code: a mesh of coloured triangles in local units (one unit = one metre in the
// world), the origin being the pivot. Outlines are triangles too (see MeshBuilder), so a sprite
// draws in one pass. Sprites are shared and immutable once built: hold them as SpritePtr.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace um {

struct SpriteVertex {
  Vec2 position;
  Color color;
};

struct VectorSprite {
  std::string name;
  std::vector<SpriteVertex> vertices;
  std::vector<int> indices;  // three per triangle
  // Bounds of the vertices; the tile of a tiled draw. computeBounds() refreshes them.
  Vec2 boundsMin;
  Vec2 boundsMax;

  void computeBounds();
  Vec2 size() const { return boundsMax - boundsMin; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

using SpritePtr = std::shared_ptr<const VectorSprite>;

}  // namespace um
