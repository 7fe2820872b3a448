/*
 * Derives a sprite's bounds from its vertices, seeding both corners with the first one; without
 * vertices both corners become zero.
 */
#include "platform/render/VectorSprite.h"

namespace um {

void VectorSprite::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = {};
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const auto& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y)};
    boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y)};
  }
}

}  // namespace um
