#pragma once
// Keeps the anchors at `distance` apart (taken from where they are when first made, by default);
// with maxDistanceOnly it is a rope that only stops them moving further apart.
#include "platform/physics/Joint2D.h"

namespace um {

class DistanceJoint2D : public Joint2D {
 public:
  float distance() const { return distance_; }
  void setDistance(float d);  // also turns autoConfigureDistance off
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxOnly_; }
  void setMaxDistanceOnly(bool on);

 protected:
  b2Joint* createJoint(const JointBuild& b) override;

 private:
  float distance_ = 1;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
};

}  // namespace um
