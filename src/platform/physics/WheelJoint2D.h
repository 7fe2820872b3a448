#pragma once
// A wheel on a spring: the connected body (the wheel) turns freely about the anchor and slides along
// the suspension axis. The motor turns the wheel relative to the own body (the chassis); a negative
// speed turns it clockwise, which drives a car on the ground towards +x.
#include "platform/physics/Joint2D.h"
#include "platform/physics/JointTypes.h"

namespace um {

class WheelJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  // Motor speed in degrees per second, torque in newton metres. Box2D turns a body at most a quarter
  // turn per Box2D step (4500 degrees per second at 50 steps per second); the world splits a step
  // into up to PhysicsWorld::kMaxSubSteps sub-steps while a motor asks for more, so speeds up to
  // 36,000 degrees per second at 50 steps are reached. Beyond that the wheel turns at that limit.
  void setMotor(const JointMotor2D& m);
  const JointSuspension2D& suspension() const { return suspension_; }
  void setSuspension(const JointSuspension2D& s);
  float jointSpeed() const;        // degrees per second of the wheel relative to the chassis
  float jointTranslation() const;  // along the suspension axis
  float motorTorque() const;       // applied over the last step

 protected:
  b2Joint* createJoint(const JointBuild& b) override;
  void applySettings() override;

 private:
  bool useMotor_ = false;
  JointMotor2D motor_;
  JointSuspension2D suspension_;
};

}  // namespace um
