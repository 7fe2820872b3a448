#pragma once
// A pin: the own body turns about the anchor relative to the connected body (or the world).
// jointAngle is the own body's turn since the joint was made, counter-clockwise, in degrees.
#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

namespace um {

class HingeJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  // Degrees per second; bounded as a wheel joint's motor is (see WheelJoint2D::setMotor).
  void setMotor(const JointMotor2D& m);
  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  const JointAngleLimits2D& limits() const { return limits_; }
  void setLimits(const JointAngleLimits2D& l);
  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* createJoint(const JointBuild& b) override;
  void prepare(const JointBuild& b) override;
  // Without a motor a hinge adds nothing to the step while neither side can move (see
  // PhysicsWorld::settleJoints), and what it will be is fixed at the build.
  bool canWait() const override { return !useMotor_; }
  void applySettings() override;

 private:
  Vec2 localAnchorA_, localAnchorB_;  // on the connected and the own body, metres, from prepare
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace um
