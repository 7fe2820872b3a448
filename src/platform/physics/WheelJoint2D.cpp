#include "platform/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace um {

void WheelJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  applySettings();
}
void WheelJoint2D::setMotor(const JointMotor2D& m) {
  motor_ = m;
  applySettings();
}
void WheelJoint2D::setSuspension(const JointSuspension2D& s) {
  bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (axisChanged) rebuild();
  else applySettings();
}

float WheelJoint2D::jointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(box2dJoint());
  return j ? j->GetJointAngularSpeed() * kRad2Deg : 0;
}
float WheelJoint2D::jointTranslation() const {
  auto* j = static_cast<b2WheelJoint*>(box2dJoint());
  return j ? j->GetJointTranslation() : 0;
}
float WheelJoint2D::motorTorque() const {
  auto* j = static_cast<b2WheelJoint*>(box2dJoint());
  return j ? j->GetMotorTorque(lastInvDt()) : 0;
}

b2Joint* WheelJoint2D::createJoint(const JointBuild& b) {
  // Body A is the chassis, B the wheel: Box2D drives (wB - wA) towards the motor speed, so a
  // negative speed spins the wheel clockwise and the car rolls towards +x.
  b2WheelJointDef d;
  d.bodyA = b.own;
  d.bodyB = b.connected;
  d.localAnchorA = b.own->GetLocalPoint({b.worldAnchor.x, b.worldAnchor.y});
  d.localAnchorB = b.connected->GetLocalPoint({b.worldConnectedAnchor.x, b.worldConnectedAnchor.y});
  float a = suspension_.angle * kDeg2Rad;
  d.localAxisA = {std::cos(a), std::sin(a)};
  d.collideConnected = b.collideConnected;
  return b.world->CreateJoint(&d);
}

void WheelJoint2D::applySettings() {
  auto* j = static_cast<b2WheelJoint*>(box2dJoint());
  if (!j) return;
  bool changed = j->IsMotorEnabled() != useMotor_ || j->GetMotorSpeed() != motor_.motorSpeed * kDeg2Rad ||
                 j->GetMaxMotorTorque() != motor_.maxMotorTorque;
  j->EnableMotor(useMotor_);
  j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
  j->SetMaxMotorTorque(motor_.maxMotorTorque);
  if (suspension_.frequency > 0) {
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->EnableLimit(false);
  } else {
    // No spring: the wheel sits rigidly at its anchor.
    j->SetStiffness(0);
    j->SetDamping(0);
    j->SetLimits(0, 0);
    j->EnableLimit(true);
  }
  // A sleeping car must notice that its motor changed.
  if (changed) {
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
  }
}

}  // namespace um
