#include "platform/physics/PointEffector2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace um {

void PointEffector2D::onEnable() {
  if (!registered_) PhysicsWorld::of(engine()).addEffector(*this);
}
void PointEffector2D::onDisable() {
  if (registered_) PhysicsWorld::of(engine()).removeEffector(*this);
}

}  // namespace um
