// carControllerAi: its ramp grows per physics step, so the same number of steps gives the same motor
// speeds whatever the frame rate; it stops growing at the limit; its finish trigger stops the camera.
#include <gtest/gtest.h>

#include "gameplay/Camera2DFollow.h"
#include "gameplay/carControllerAi.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Camera.h"

namespace um::test {
namespace {

class AiMotor : public ::testing::Test {
 protected:
  AiMotor() { PhysicsWorld::of(engine); }

  void load() {
    engine.loadSceneNow([this](Scene& s) {
      auto& cam = s.createObject("Main Camera");
      cam.addComponent<Camera>();
      follow = &cam.addComponent<Camera2DFollow>();
      auto& chassis = s.createObject("chassis");
      chassis.addComponent<Rigidbody2D>().setGravityScale(0);
      chassis.addComponent<BoxCollider2D>();
      ai = &chassis.addComponent<carControllerAi>();
      ai->speedF = 200;
      ai->stepSpeed = 10;
      ai->torqueF = 500;
      for (float x : {1.0f, -1.0f}) {
        auto& wheel = s.createObject("wheel");
        wheel.transform().setPosition({x, -0.5f, 0});
        wheel.addComponent<Rigidbody2D>().setGravityScale(0);
        wheel.addComponent<CircleCollider2D>();
        auto& joint = chassis.addComponent<WheelJoint2D>();
        joint.setConnectedBody(wheel.getComponent<Rigidbody2D>());
        (x > 0 ? ai->frontwheel : ai->backwheel) = &joint;
      }
    });
  }
  // Frames of the given rate until `steps` physics steps have run (each frame makes at most one).
  void runSteps(float fps, int steps) {
    int target = engine.physicsSteps() + steps;
    while (engine.physicsSteps() < target) engine.frame(1.0f / fps);
  }

  Engine engine;
  carControllerAi* ai = nullptr;
  Camera2DFollow* follow = nullptr;
};

TEST_F(AiMotor, RampsPerPhysicsStepWhateverTheFrameRate) {
  for (float fps : {50.0f, 60.0f, 144.0f, 240.0f}) {
    SCOPED_TRACE(fps);
    load();
    runSteps(fps, 5);
    // Each step: the ramp grows by 10 for the front wheel, then by 10 more for the back wheel.
    EXPECT_FLOAT_EQ(ai->curSpeed, 100);
    EXPECT_FLOAT_EQ(ai->frontwheel->motor().motorSpeed, 10 + 30 + 50 + 70 + 90);
    EXPECT_FLOAT_EQ(ai->backwheel->motor().motorSpeed, 20 + 40 + 60 + 80 + 100);
    EXPECT_FLOAT_EQ(ai->frontwheel->motor().maxMotorTorque, 500);
    EXPECT_TRUE(ai->frontwheel->useMotor());
    EXPECT_TRUE(ai->backwheel->useMotor());
  }
}

TEST_F(AiMotor, HoldsItsSpeedOnceTheRampReachesTheLimit) {
  load();
  runSteps(60, 10);
  EXPECT_FLOAT_EQ(ai->curSpeed, 200);
  EXPECT_FLOAT_EQ(ai->frontwheel->motor().motorSpeed, 1000);
  EXPECT_FLOAT_EQ(ai->backwheel->motor().motorSpeed, 1100);
  runSteps(60, 30);
  EXPECT_FLOAT_EQ(ai->curSpeed, 200);
  EXPECT_FLOAT_EQ(ai->frontwheel->motor().motorSpeed, 1000);
  EXPECT_FLOAT_EQ(ai->backwheel->motor().motorSpeed, 1100);
}

TEST_F(AiMotor, TheFinishFlagStopsTheCameraAndOtherTriggersDoNot) {
  load();
  engine.frame(1.0f / 60);
  auto& other = engine.activeScene().createObject("zone");
  auto& zone = other.addComponent<BoxCollider2D>();
  ai->onTriggerEnter2D(zone);
  EXPECT_TRUE(follow->enabled());
  other.tag = "Finish";
  ai->onTriggerEnter2D(zone);
  EXPECT_FALSE(follow->enabled());
}

}  // namespace
}  // namespace um::test
