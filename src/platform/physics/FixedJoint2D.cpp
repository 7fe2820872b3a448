/*
 * Makes a Box2D weld joint between the connected body and the own one, rebuilt whenever its spring
 * settings change.
 */
#include "platform/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

namespace um {

void FixedJoint2D::setFrequency(float hz) {
  frequency_ = hz;
  rebuild();
}
void FixedJoint2D::setDampingRatio(float r) {
  dampingRatio_ = r;
  rebuild();
}

b2Joint* FixedJoint2D::createJoint(const JointBuild& b) {
  b2WeldJointDef d;
  d.bodyA = b.connected;
  d.bodyB = b.own;
  d.localAnchorA = b.connected->GetLocalPoint({b.worldConnectedAnchor.x, b.worldConnectedAnchor.y});
  d.localAnchorB = b.own->GetLocalPoint({b.worldAnchor.x, b.worldAnchor.y});
  // Own minus connected: 90 degrees against 30 stores 60 (in radians), and later builds reuse it.
  if (!hasReference()) setReferenceAngle(b.own->GetAngle() - b.connected->GetAngle());
  d.referenceAngle = referenceAngle();
  d.collideConnected = b.collideConnected;
  // At frequency 0 the stiffness stays 0, which Box2D treats as a rigid weld.
  if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
  return b.world->CreateJoint(&d);
}

}  // namespace um
