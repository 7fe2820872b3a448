#pragma once
// ColliderCreator: gives a triangle mesh its polygon collider. It walks the outline of the mesh's
// triangles (edges used by one triangle only) and makes one closed path per outline. The walk
// starts at vertex 0 and each further outline begins at the vertex after the highest index seen so
// far; the level meshes are numbered that way.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace um {

class ColliderCreator : public Component {
 public:
  // The outline paths of a mesh, in walk order. A mesh the walk cannot follow (an index out of
  // range, an outline that does not close) logs an error and yields the paths closed so far.
  static std::vector<std::vector<Vec2>> outlinePaths(const std::vector<Vec2>& vertices, const std::vector<int>& indices);

  void start() override;
};

}  // namespace um
