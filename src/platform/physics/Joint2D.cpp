/*
 * Holds the settings shared by the joints and passes their lifetime on to the PhysicsWorld. A
 * setter that changes how the joint is built calls rebuild, which marks it dirty and has the world
 * destroy the present Box2D joint.
 */
#include "platform/physics/Joint2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

Joint2D::~Joint2D() {
  if (world_) world_->removeJoint(*this);
}

void Joint2D::rebuild() {
  dirty_ = true;
  if (world_) world_->noteChange();
  if (world_) world_->destroyJoint(*this);
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  configured_ = false;
  // The rest angle, or a distance joint's measured length, belonged to the former pair of bodies,
  // so the next build measures afresh.
  hasReference_ = false;
  rebuild();
}
void Joint2D::setAnchor(Vec2 a) {
  anchor_ = a;
  // An automatic connected anchor depends on this one and must be found again; one set by hand
  // stays.
  if (autoConfigure_) configured_ = false;
  rebuild();
}
void Joint2D::setConnectedAnchor(Vec2 a) {
  connectedAnchor_ = a;
  autoConfigure_ = false;
  configured_ = true;
  rebuild();
}
void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  if (on) configured_ = false;
  rebuild();
}
void Joint2D::setEnableCollision(bool on) {
  enableCollision_ = on;
  rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  for (auto* rb : gameObject().getComponents<Rigidbody2D>())
    if (!rb->gone_) return rb;
  return nullptr;
}

void Joint2D::wakeBodies() {
  // The bodies in built_ are touched only while the joint is made or waiting.
  for (b2Body* b : {built_.own, built_.connected})
    if ((joint_ || waiting_) && b) b->SetAwake(true);
}

void Joint2D::noteCannotWait() {
  if (world_) world_->settleJoints_ = true;
}

// Outside a world, 50 stands for a step of 0.02 seconds.
float Joint2D::lastInvDt() const { return world_ ? world_->lastInvDt_ : 50.0f; }

Vec2 Joint2D::reactionForce() const {
  if (!joint_ || !world_) return {};
  b2Vec2 f = joint_->GetReactionForce(world_->lastInvDt_);
  return {f.x, f.y};
}
float Joint2D::reactionTorque() const { return joint_ && world_ ? joint_->GetReactionTorque(world_->lastInvDt_) : 0; }

void Joint2D::onEnable() {
  if (!world_) PhysicsWorld::of(engine()).addJoint(*this);
}
void Joint2D::onDisable() {
  if (world_) world_->removeJoint(*this);
}
void Joint2D::onDestroy() {
  if (world_) world_->removeJoint(*this);
}

}  // namespace um
