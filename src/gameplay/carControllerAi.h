#pragma once
// carControllerAi: a small motor that drives a car's wheels by itself. Each physics step, while its
// ramp speed is below the limit, the ramp grows by one step and each driven wheel's motor speed grows
// by the ramp; so the motor speeds up faster and faster until the ramp reaches the limit, then holds.
// It ramps per physics step, so the car gains the same speed whatever the display's frame rate.
// When its car enters the finish flag, the camera stops following.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/JointTypes.h"

namespace um {

class WheelJoint2D;

class carControllerAi : public Component {
 public:
  Ref<WheelJoint2D> frontwheel;
  Ref<WheelJoint2D> backwheel;
  JointMotor2D motorFront{0, 0};  // motor speed in degrees per second (negative drives towards +x)
  JointMotor2D motorBack{0, 0};
  float speedF = 0;     // limit of the ramp, degrees per second
  float torqueF = 0;    // motor torque, newton metres
  float stepSpeed = 0;  // ramp gain per physics step, degrees per second
  float curSpeed = 0;
  bool TractionFront = true;
  bool TractionBack = true;

  void fixedUpdate() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
