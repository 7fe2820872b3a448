/*
 * Makes a hinge in two stages: prepare keeps the local anchors and rest angle from the poses at
 * the build, and createJoint works from those alone, so it can run later. In between there is no
 * Box2D joint, and the angle and speed are worked out from the two bodies. Motor and limits are
 * not part of createJoint; applySettings pushes them to a live joint.
 */
#include "platform/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace um {
namespace {
Vec2 b2Vec2ToVec(b2Vec2 v) { return {v.x, v.y}; }
}  // namespace

void HingeJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  applySettings();
}
void HingeJoint2D::setMotor(const JointMotor2D& m) {
  motor_ = m;
  applySettings();
}
void HingeJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  applySettings();
}
void HingeJoint2D::setLimits(const JointAngleLimits2D& l) {
  limits_ = l;
  applySettings();
}

float HingeJoint2D::jointAngle() const {
  if (auto* j = static_cast<b2RevoluteJoint*>(box2dJoint())) return j->GetJointAngle() * kRad2Deg;
  if (!waiting()) return 0;
  // Same measure as Box2D's own: own body at 100 degrees, connected at 30 and a rest angle of 60
  // give 10.
  return (ownBox2dBody()->GetAngle() - connectedBox2dBody()->GetAngle() - referenceAngle()) * kRad2Deg;
}
float HingeJoint2D::jointSpeed() const {
  if (auto* j = static_cast<b2RevoluteJoint*>(box2dJoint())) return j->GetJointSpeed() * kRad2Deg;
  if (!waiting()) return 0;
  return (ownBox2dBody()->GetAngularVelocity() - connectedBox2dBody()->GetAngularVelocity()) * kRad2Deg;
}

void HingeJoint2D::prepare(const JointBuild& b) {
  // A is the connected side, B the own body: the joint angle is the own body's turn.
  localAnchorA_ = b2Vec2ToVec(b.connected->GetLocalPoint({b.worldConnectedAnchor.x, b.worldConnectedAnchor.y}));
  // Local anchors stay fixed to their bodies, so they hold even if a body moves before createJoint
  // runs.
  localAnchorB_ = b2Vec2ToVec(b.own->GetLocalPoint({b.worldAnchor.x, b.worldAnchor.y}));
  if (!hasReference()) setReferenceAngle(b.own->GetAngle() - b.connected->GetAngle());
}

b2Joint* HingeJoint2D::createJoint(const JointBuild& b) {
  b2RevoluteJointDef d;
  d.bodyA = b.connected;
  d.bodyB = b.own;
  d.localAnchorA = {localAnchorA_.x, localAnchorA_.y};
  d.localAnchorB = {localAnchorB_.x, localAnchorB_.y};
  d.referenceAngle = referenceAngle();
  d.collideConnected = b.collideConnected;
  return b.world->CreateJoint(&d);
}

void HingeJoint2D::applySettings() {
  auto* j = static_cast<b2RevoluteJoint*>(box2dJoint());
  if (!j) {
    // Waiting: made with these settings; a motor cannot wait.
    wakeBodies();
    if (waiting() && useMotor_) noteCannotWait();
    return;
  }
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  // Box2D requires the lower limit not to exceed the upper, so swapped values are sorted: min 30
  // and max -30 become -30 to 30.
  float lo = std::min(limits_.min, limits_.max) * kDeg2Rad, hi = std::max(limits_.min, limits_.max) * kDeg2Rad;
  j->SetLimits(lo, hi);
  j->EnableLimit(useLimits_);
  // Sleeping bodies are not solved, so without this a new motor speed or limit could go unnoticed.
  j->GetBodyA()->SetAwake(true);
  j->GetBodyB()->SetAwake(true);
}

}  // namespace um
