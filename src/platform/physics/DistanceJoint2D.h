#pragma once
// Keeps the anchors at `distance` apart (taken from where they are when first made, by default);
// with maxDistanceOnly it is a rope that only stops them moving further apart. Unlike the other
// joints the connected anchor is not taken from the anchor by default: it is (0, 0) on the
// connected body (or the world's origin), since the same point at both ends would be no distance.
#include "platform/physics/Joint2D.h"

namespace um {

class DistanceJoint2D : public Joint2D {
 public:
  DistanceJoint2D() { setAutoConfigureConnectedAnchor(false); }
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
