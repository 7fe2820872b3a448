#pragma once
// MeshFilter: the triangle mesh of an object (the level ground), kept as plain data so that the
// ground's collider can be built from exactly what is drawn.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace um {

class MeshFilter : public Component {
 public:
  std::vector<Vec2> vertices;  // local to the object
  std::vector<int> indices;    // three per triangle
};

}  // namespace um
