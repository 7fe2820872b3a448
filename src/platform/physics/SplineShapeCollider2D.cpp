#include "platform/physics/SplineShapeCollider2D.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SplineShape.h"

namespace um {

void SplineShapeCollider2D::follow() {
  SplineShape* s = shape.get();
  if (!s) s = gameObject().getComponent<SplineShape>();
  if (!s) return;
  // version() re-tessellates first when the spline changed, so the outline below is current.
  uint64_t v = s->version();
  if (s == followed_ && v == followedVersion_) return;
  followed_ = s;
  followedVersion_ = v;
  ++followCount_;
  setPath(0, s->outline());
  if (pathCount() > 1) setPathCount(1);
}

}  // namespace um
