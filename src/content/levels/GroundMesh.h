#pragma once
// The ground of a level as one triangle mesh: each piece is a strip from its top line down to the
// level's bottom. Piece k's top points come first, then its bottom points, and pieces follow one
// another, so every outline starts right after the highest vertex of the one before (the order
// ColliderCreator walks).
#include <vector>

#include "platform/core/Math.h"

namespace um {

struct GroundMesh {
  std::vector<Vec2> vertices;
  std::vector<int> indices;
};

GroundMesh buildGroundMesh(const std::vector<std::vector<Vec2>>& pieces, float bottom);

}  // namespace um
