/*
 * Fixes the rope's upper end once in awake, then lays the sprite out again from there in each
 * lateUpdate. start does the same, so the rope is in place from the beginning.
 */
#include "creatures/RopeLine.h"

#include <cmath>

#include "platform/physics/DistanceJoint2D.h"

namespace um {

void RopeLine::awake() {
  SceneObject* p = gameObject().parent();
  Vec3 a = p ? p->transform().transformPoint({anchorLocal.x, anchorLocal.y, 0}) : Vec3{anchorLocal.x, anchorLocal.y, 0};
  anchor_ = {a.x, a.y};
  if (joint) joint->setConnectedAnchor(anchor_);
}

void RopeLine::lateUpdate() {
  float z = transform().position().z;
  SceneObject* e = end.get();
  if (!e) {
    // What hung here is gone: the end of the rope hangs straight down.
    transform().setPositionAndRotation({anchor_.x, anchor_.y, z}, 180);
    transform().setLocalScale({width, 0.6f, 1});
    return;
  }
  Vec3 p = e->transform().transformPoint({endLocal.x, endLocal.y, 0});
  Vec2 d = Vec2{p.x, p.y} - anchor_;
  float len = d.length();
  // The sprite points along +y, hence the 90 degrees taken off: a load straight below gives -90 -
  // 90 = -180, the same direction as the 180 used above.
  float angle = std::atan2(d.y, d.x) * kRad2Deg - 90.0f;
  transform().setPositionAndRotation({anchor_.x, anchor_.y, z}, angle);
  transform().setLocalScale({width, len > 1e-3f ? len : 1e-3f, 1});
}

}  // namespace um
