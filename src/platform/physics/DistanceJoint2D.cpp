/*
 * Makes a Box2D distance joint that acts as a rigid rod or as a rope. The settings are read only
 * in createJoint, so each setter asks for a rebuild.
 */
#include "platform/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace um {

void DistanceJoint2D::setDistance(float d) {
  distance_ = std::max(0.0f, d);
  autoDistance_ = false;
  rebuild();
}
void DistanceJoint2D::setAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  rebuild();
}
void DistanceJoint2D::setMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  rebuild();
}

b2Joint* DistanceJoint2D::createJoint(const JointBuild& b) {
  b2DistanceJointDef d;
  d.bodyA = b.own;
  d.bodyB = b.connected;
  d.localAnchorA = b.own->GetLocalPoint({b.worldAnchor.x, b.worldAnchor.y});
  d.localAnchorB = b.connected->GetLocalPoint({b.worldConnectedAnchor.x, b.worldConnectedAnchor.y});
  if (autoDistance_ && !hasReference()) {
    // Measured once, the first time the joint is made; kept across disable and enable.
    distance_ = Vec2::distance(b.worldAnchor, b.worldConnectedAnchor);
    // The angle itself is not used here; setting it turns hasReference on, which stops later
    // builds from measuring again until the connected body is set anew.
    setReferenceAngle(0);
  }
  d.length = std::max(distance_, b2_linearSlop);
  d.maxLength = d.length;
  // A rope may shrink to 0, while a rod has equal minimum and maximum.
  d.minLength = maxOnly_ ? 0.0f : d.length;
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = b.collideConnected;
  return b.world->CreateJoint(&d);
}

}  // namespace um
