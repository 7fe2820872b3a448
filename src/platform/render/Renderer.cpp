/*
 * Pushes the origin and two unit points through the transform; subtracting the mapped origin
 * leaves the axis columns.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace um {

Affine2 objectToWorld(const Transform& t) {
  Vec2 o = t.transformPoint({0, 0, 0}).xy();
  Vec2 ex = t.transformPoint({1, 0, 0}).xy() - o;
  Vec2 ey = t.transformPoint({0, 1, 0}).xy() - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace um
