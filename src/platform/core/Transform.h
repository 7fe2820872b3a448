#pragma once
// Position (x, y, z), rotation about z in degrees and scale, in local and world form. World values
// are composed through the parent chain and kept until this transform or a parent changes (a change
// marks the whole subtree stale); `version` counts every change so that systems (physics) can notice
// a transform moved by game code.
#include <cstdint>

#include "platform/core/Math.h"

namespace um {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPos_; }
  float localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(float degrees);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  float rotation() const;  // world rotation about z, degrees
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(float degrees);
  void setPositionAndRotation(Vec3 p, float degrees);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec2 transformDirection(Vec2 local) const;  // rotation only
  Vec2 right() const { return transformDirection({1, 0}); }
  Vec2 up() const { return transformDirection({0, 1}); }
  void translate(Vec3 d) { setPosition(position() + d); }

  SceneObject& owner() const { return owner_; }
  // Changes of this transform or of any parent: compare to notice movement.
  uint64_t worldVersion() const;

 private:
  void touch();
  void markStale();
  void refresh() const;  // recomposes the world values from the parent's when stale
  SceneObject& owner_;
  Vec3 localPos_{};
  float localRot_ = 0;
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
  // World values of the last refresh. A stale transform's children are stale too, so a fresh one
  // has fresh parents all the way up.
  mutable bool stale_ = true;
  mutable Vec3 worldPos_{};
  mutable float worldRot_ = 0;
  mutable float worldCos_ = 1, worldSin_ = 0;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable uint64_t worldVersion_ = 0;
};

}  // namespace um
