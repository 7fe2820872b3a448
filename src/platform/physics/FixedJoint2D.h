#pragma once
// Holds the two bodies in the pose they had when the joint was first made. A frequency above 0 makes
// the hold springy.
#include "platform/physics/Joint2D.h"

namespace um {

class FixedJoint2D : public Joint2D {
 public:
  float frequency() const { return frequency_; }
  void setFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void setDampingRatio(float r);

 protected:
  b2Joint* createJoint(const JointBuild& b) override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace um
