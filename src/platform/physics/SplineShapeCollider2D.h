#pragma once
// A polygon collider that follows the outline of a SplineShape: whenever the shape re-tessellates
// (its points were moved, added or removed) the collider's single path is replaced by the new
// outline before the next physics step and after each frame's updates, so a point query or a car
// meets the ground the player sees. On a static body the outline is a solid loop (PolygonCollider2D).
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/physics/PolygonCollider2D.h"

namespace um {

class SplineShape;

class SplineShapeCollider2D : public PolygonCollider2D {
 public:
  // The shape to follow; the one on this collider's object when null.
  Ref<SplineShape> shape;

  // Brings the path up to the shape's current outline now (nothing happens when it already is).
  void follow();
  // How many times the path has been replaced.
  uint64_t followCount() const { return followCount_; }

  void awake() override { follow(); }
  void fixedUpdate() override { follow(); }
  void lateUpdate() override { follow(); }

 private:
  const SplineShape* followed_ = nullptr;
  uint64_t followedVersion_ = ~0ull;
  uint64_t followCount_ = 0;
};

}  // namespace um
