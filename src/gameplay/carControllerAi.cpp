/*
 * Drives the wheel joints from the physics step and stops the camera at the finish. Both axles
 * share curSpeed, so with both driven it advances twice a step: at stepSpeed 10 the first step
 * adds 10 to the front motor and 20 to the back, the next adds 30 and 40.
 */
#include "gameplay/carControllerAi.h"

#include "gameplay/Camera2DFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace um {

namespace {
void drive(const Ref<WheelJoint2D>& joint, JointMotor2D& motor, float gain, float torque) {
  motor.motorSpeed += gain;
  motor.maxMotorTorque = torque;
  if (WheelJoint2D* j = joint.get()) {
    j->setMotor(motor);
    j->setUseMotor(true);
  }
}
}  // namespace

void carControllerAi::fixedUpdate() {
  if (TractionFront && speedF > curSpeed) {
    curSpeed += stepSpeed;
    drive(frontwheel, motorFront, curSpeed, torqueF);
  }
  if (TractionBack && speedF > curSpeed) {
    curSpeed += stepSpeed;
    drive(backwheel, motorBack, curSpeed, torqueF);
  }
}

void carControllerAi::onTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().compareTag("Finish")) return;
  Camera2DFollow::switchOff(engine());
}

}  // namespace um
