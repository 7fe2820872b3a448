/*
 * Finds the world through the first collider's engine, so callers need not pass one.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"

namespace um {

void Physics2D::ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
  PhysicsWorld::of(a.engine()).ignoreCollision(a, b, ignore);
}

}  // namespace um
