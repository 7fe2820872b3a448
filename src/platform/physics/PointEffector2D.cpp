/*
 * Keeps the effector on its PhysicsWorld's list only between enable and disable, with registered_
 * guarding against a second add or remove.
 */
#include "platform/physics/PointEffector2D.h"

#include "platform/physics/PhysicsWorld.h"

namespace um {

PointEffector2D::~PointEffector2D() {
  if (registered_ && world_) world_->removeEffector(*this);
}

void PointEffector2D::onEnable() {
  if (registered_) return;
  world_ = &PhysicsWorld::of(engine());
  world_->addEffector(*this);
}
void PointEffector2D::onDisable() {
  if (registered_ && world_) world_->removeEffector(*this);
}

}  // namespace um
