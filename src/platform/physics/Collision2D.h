#pragma once
// The record that collision messages carry. Seen from the receiving side: `collider` is the other
// collider, `otherCollider` this side's own; normals point from the other collider towards this one.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SmallVector.h"

namespace um {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;             // unit, from the other collider towards this side
  float separation = 0;    // negative while overlapping
  float normalImpulse = 0; // impulse the solver applied this step
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other collider (never null)
  Collider2D* otherCollider = nullptr;    // this side's collider (never null)
  Rigidbody2D* rigidbody = nullptr;       // the other collider's body, null when it has none
  Rigidbody2D* otherRigidbody = nullptr;  // this side's body, null when it has none
  // Velocity of the other side relative to this one at the contact; on enter it is the velocity
  // of approach, measured before the solver separated the two.
  Vec2 relativeVelocity;
  SmallVector<ContactPoint2D, 4> contacts;  // empty on exit

  int contactCount() const { return static_cast<int>(contacts.size()); }
  SceneObject& gameObject() const;        // the other collider's object
  Transform& transform() const;
};

}  // namespace um
