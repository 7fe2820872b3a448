#pragma once
// RopeLine: stretches its object's sprite (drawn from the pivot along +y, one unit long) from a fixed
// anchor to a point on another object, so a rope follows what hangs on it. The anchor is given in the
// space of the rope's parent and fixed in the world on awake, where it also becomes the world end
// of `joint` (the rope's physics), if there is one.
#include "platform/core/Component.h"

namespace um {

class DistanceJoint2D;

class RopeLine : public Component {
 public:
  Vec2 anchorLocal{};          // in the parent's space
  Ref<SceneObject> end;        // what hangs
  Vec2 endLocal{};             // the point on it, in its local space
  Ref<DistanceJoint2D> joint;
  float width = 1;

  Vec2 anchor() const { return anchor_; }

  void awake() override;
  void start() override { lateUpdate(); }
  void lateUpdate() override;

 private:
  Vec2 anchor_{};
};

}  // namespace um
