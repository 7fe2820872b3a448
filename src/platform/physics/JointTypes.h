#pragma once
// Plain settings of the joints, in the engine's units: degrees and degrees per second.

namespace um {

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second; on a wheel joint negative drives towards +x
  float maxMotorTorque = 10000;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;
  float frequency = 2.0f;  // Hz; 0 makes the suspension rigid
  float angle = 90.0f;     // direction of travel in the joint body's frame, degrees (90 = up)
};

struct JointAngleLimits2D {
  float min = 0;  // degrees
  float max = 0;
};

}  // namespace um
