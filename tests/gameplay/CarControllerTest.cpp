// The vehicle: motor targets, the drive table, coasting, tilt, wheel grip by level, the tank's
// following joints and the finish trigger, on the real car templates and physics.
#include <gtest/gtest.h>

#include <cmath>

#include "CarScene.h"
#include "gameplay/Follower.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um::test {
namespace {

constexpr float kStep = 0.02f;

TEST(MotorTargets, FollowTheCarTheUpgradesAndTheStep) {
  // Car 0, engine 0, nitro 1 at a step of 0.02 s: -1800 and -3660 degrees per second.
  EXPECT_FLOAT_EQ(carController::gasTarget(0, 0, 0.02f), -1800.0f);
  EXPECT_FLOAT_EQ(carController::nitroTarget(0, 0, 1, 0.02f), -3660.0f);
  // Slow motion (0.005 s) lowers both to a quarter.
  EXPECT_FLOAT_EQ(carController::gasTarget(0, 0, 0.005f), -450.0f);
  EXPECT_FLOAT_EQ(carController::nitroTarget(0, 0, 1, 0.005f), -915.0f);
  // Car 3 with engine 2: f = 60 + 18 = 78; 78 * 0.02 * (2000 + 1500 + 1500).
  EXPECT_NEAR(carController::gasTarget(3, 2, 0.02f), -7800.0f, 0.05f);
  // The menu car and an opponent.
  EXPECT_NEAR(carController::menuTarget(1, 0.02f), -(0.02f * (3.6f + 10.8f + 60) * 5000), 0.01f);
  EXPECT_NEAR(carController::aiTarget(0, 0, 0.02f), -1800.0f, 0.01f);
}

// One physics step per frame, so a test sees each step.
class DriveStep : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.store.setInt("upgrades01", 1);  // nitro level 1: a nitro target and a nitro budget
    scene.load();
    car = scene.car();
    ASSERT_NE(car, nullptr);
    step(60);  // settle on the ground
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.engine.frame(kStep);
  }
  void release() {
    for (const char* b : {"Gas", "Nitro", "Rot_l", "Rot_r"}) scene.hold(b, false);
  }
  CarScene scene;
  carController* car = nullptr;
};

enum class Drive { Gas, Nitro, Coast };
struct DriveCase {
  const char* name;
  bool gas, nitro;
  float fuel, nitroLeft;
  Drive drive;
  bool burnsFuel, burnsNitro, flame;
};

class DriveTable : public DriveStep, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveTable, EasesTheFrontMotorAndBurnsWhatItUses) {
  const DriveCase& c = GetParam();
  GameController& gc = *scene.gc;
  gc.gaz = c.fuel;
  gc.nitro = c.nitroLeft;
  car->tmp_speed = -500;
  car->go_nitro->setActive(true);
  scene.hold("Gas", c.gas);
  scene.hold("Nitro", c.nitro);
  step();
  float target = c.drive == Drive::Gas ? car->tmp_max_speed : c.drive == Drive::Nitro ? car->tmp_max_nitro : 0.0f;
  EXPECT_NEAR(car->tmp_speed, -500 + (target + 500) * kStep, 1e-2f) << c.name;
  EXPECT_FLOAT_EQ(car->frontwheel->motor().motorSpeed, car->tmp_speed) << c.name;
  EXPECT_TRUE(car->frontwheel->useMotor()) << c.name;
  EXPECT_EQ(gc.gaz < c.fuel, c.burnsFuel) << c.name;
  EXPECT_EQ(gc.nitro < c.nitroLeft, c.burnsNitro) << c.name;
  EXPECT_EQ(car->go_nitro->activeSelf(), c.flame) << c.name;
  if (c.drive != Drive::Coast) {
    EXPECT_FLOAT_EQ(car->frontwheel->motor().maxMotorTorque, 1000.0f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Vehicle, DriveTable,
    ::testing::Values(DriveCase{"gas", true, false, 1, 1, Drive::Gas, true, false, false},
                      DriveCase{"gas wins over nitro", true, true, 1, 1, Drive::Gas, true, false, false},
                      DriveCase{"gas with an empty tank coasts", true, false, 0, 1, Drive::Coast, false, false, true},
                      DriveCase{"nitro", false, true, 1, 1, Drive::Nitro, false, true, true},
                      DriveCase{"nitro when empty drives on gas", false, true, 1, 0, Drive::Gas, true, false, false},
                      DriveCase{"nitro and gas empty coast", false, true, 0, 0, Drive::Coast, false, false, false},
                      DriveCase{"nothing held coasts", false, false, 1, 1, Drive::Coast, false, false, false}));

TEST_F(DriveStep, CoastingClosesTwoPercentOfTheGapEachStep) {
  car->tmp_speed = -1000;
  release();
  step(10);
  EXPECT_NEAR(car->tmp_speed, -1000 * std::pow(0.98f, 10), 0.05f);
}

TEST_F(DriveStep, TheEngineSoundRisesWithSpeed) {
  ASSERT_NE(car->_audio.get(), nullptr);
  EXPECT_FLOAT_EQ(car->_audio->volume, 0.5f);
  scene.hold("Gas", true);
  step(100);
  float speed = scene.gc->speed;
  EXPECT_GT(speed, 3);
  EXPECT_NEAR(car->_audio->pitch, std::clamp(speed * 0.02f + 1, 0.1f, 3.0f), 0.05f);
  EXPECT_NEAR(speed, car->_body->velocity().length(), 0.5f);
}

TEST(MenuCar, DrivesItselfAndTakesTheFollower) {
  TemplateLibrary library;
  addCarTemplates(library);
  Engine engine;
  engine.emplaceSystem<Input>(InputOptions{false});
  PhysicsWorld::of(engine);
  carController* car = nullptr;
  Follower* follower = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    follower = &s.createObject("camera").addComponent<Follower>();
    s.instantiate(*library.find("car_1"), {0, 50, 0});
    car = s.findObjectOfType<carController>();
  });
  for (int i = 0; i < 10; ++i) engine.frame(kStep);
  EXPECT_EQ(follower->target.get(), &car->gameObject());
  EXPECT_EQ(car->upgrade_engine, 3);
  // Start stops early without a run controller, so the car's class stays 0 in the menu.
  EXPECT_EQ(car->property_car_value, 0);
  float target = carController::menuTarget(0, kStep);
  EXPECT_NEAR(car->tmp_speed, target * (1 - std::pow(1 - kStep, 10)), 1.0f);
  EXPECT_FLOAT_EQ(car->frontwheel->motor().maxMotorTorque, 1000.0f);
}

TEST_F(DriveStep, WheelGripAndPictureFollowTheWheelLevel) {
  // Level 0 as loaded: friction 0.75 on the shared tyre material.
  auto* front = car->frontwheel->connectedBody()->getComponent<CircleCollider2D>();
  auto* back = car->backwheel->connectedBody()->getComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(front->sharedMaterial()->friction, 0.75f);
  EXPECT_EQ(front->sharedMaterial(), back->sharedMaterial());
}

TEST(WheelLevel, ThreeGripsHarderWeighsMoreAndShowsItsPicture) {
  CarScene scene;
  scene.store.setInt("upgrades04", 3);
  scene.load();
  carController* car = scene.car();
  auto* front = car->frontwheel->connectedBody();
  auto* back = car->backwheel->connectedBody();
  EXPECT_FLOAT_EQ(front->getComponent<CircleCollider2D>()->sharedMaterial()->friction, 1.5f);
  EXPECT_FLOAT_EQ(back->getComponent<CircleCollider2D>()->friction(), 1.5f);  // the same material
  EXPECT_EQ(front->getComponentInChildren<SpriteRenderer>()->sprite, scene.gc->sp_wheel[3]);
  EXPECT_FLOAT_EQ(back->mass(), carDesigns()[0].wheelMass + 3);
}

struct TiltCase {
  const char* name;
  bool fly;
  int car;
  float rotationSpeed;
};
class Tilt : public ::testing::TestWithParam<TiltCase> {};

TEST_P(Tilt, TorqueIsStrongOnTheGroundAndWeakInTheAir) {
  const TiltCase& c = GetParam();
  CarScene scene;
  scene.store.setInt("open_cars", c.car);
  scene.load();
  carController* car = scene.car();
  car->isFly = c.fly;
  scene.engine.frame(kStep);
  EXPECT_FLOAT_EQ(car->RotationSpeed, c.rotationSpeed) << c.name;
  EXPECT_FLOAT_EQ(carController::rotationSpeedFor(c.fly, c.car == 8), c.rotationSpeed);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, Tilt,
                         ::testing::Values(TiltCase{"car on the ground", false, 0, 10000}, TiltCase{"car in the air", true, 0, 3500},
                                           TiltCase{"tank on the ground", false, 8, 1000000}, TiltCase{"tank in the air", true, 8, 3500}));

TEST(Tilt, LeftLiftsTheNoseRightDropsItAndTheAirIsWeaker) {
  // Free fall far above the ground: only the tilt turns the chassis.
  auto spin = [](const char* button, bool fly) {
    CarScene scene;
    scene.load();
    carController* car = scene.car();
    scene.manager->car->transform().setPosition({0, 200, 0});
    car->isFly = fly;
    scene.engine.frame(kStep);  // the frame's update picks the tilt strength
    float before = car->_body->angularVelocity();
    scene.hold(button, true);
    scene.engine.frame(kStep);
    scene.engine.frame(kStep);  // the torque added in a step acts over the next one
    return car->_body->angularVelocity() - before;
  };
  float groundLeft = spin("Rot_l", false), groundRight = spin("Rot_r", false), airLeft = spin("Rot_l", true);
  EXPECT_GT(groundLeft, 0);
  EXPECT_LT(groundRight, 0);
  EXPECT_NEAR(airLeft / groundLeft, 0.35f, 0.05f);
}

// Every car, from the light hatchback to the tank: held in the air, tilt levels it over a jump; on
// its roof on the flat, tilt rolls it back onto its wheels.
class TiltEveryCar : public ::testing::TestWithParam<int> {
 protected:
  GameController& load() {
    scene.store.setInt("days", 3);
    CarSceneOptions o;
    o.flatRoadCar = GetParam();
    o.isFreeRide = true;
    return scene.load(o);
  }
  CarScene scene;
};

TEST_P(TiltEveryCar, TurnsItUsefullyInTheAir) {
  GameController& gc = load();
  ASSERT_NE(gc._car, nullptr);
  auto* body = gc._car->getComponent<Rigidbody2D>();
  gc._car->parent()->transform().setPosition({0, 300, 0});  // the whole car, wheels and all
  scene.car()->isFly = true;  // as it is once its chassis has left the ground
  scene.engine.frame(kStep);
  float before = body->rotation();
  scene.hold("Rot_l", true);
  for (int i = 0; i < 50; ++i) scene.engine.frame(kStep);  // a second of a jump
  float turned = body->rotation() - before;
  EXPECT_GT(turned, 45) << "car " << GetParam();
  EXPECT_LT(turned, 360) << "car " << GetParam();
}

// Whether holding one tilt button rolls the car from its roof back onto its wheels within 5 s.
bool rightsItself(int carIndex, const char* button) {
  CarScene scene;
  scene.store.setInt("days", 3);
  CarSceneOptions o;
  o.flatRoadCar = carIndex;
  o.isFreeRide = true;
  GameController& gc = scene.load(o);
  if (!gc._car) return false;
  auto* body = gc._car->getComponent<Rigidbody2D>();
  SceneObject& car = *gc._car->parent();  // the whole car, wheels and all
  car.transform().setPosition({0, 3, 0});
  car.transform().setRotation(180);
  for (int i = 0; i < 150; ++i) scene.engine.frame(kStep);  // down on its roof
  if (std::fabs(mathf::deltaAngle(0, body->rotation())) < 150) return false;
  scene.hold(button, true);
  for (int i = 0; i < 250; ++i) {
    scene.engine.frame(kStep);
    if (std::fabs(mathf::deltaAngle(0, body->rotation())) < 30) return true;
  }
  return false;
}

TEST_P(TiltEveryCar, RightsItFromItsRoof) {
  // A roof is seldom even: one way over is the short one, and a player takes it.
  EXPECT_TRUE(rightsItself(GetParam(), "Rot_r") || rightsItself(GetParam(), "Rot_l")) << "car " << GetParam() << " stays on its roof";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, TiltEveryCar, ::testing::Range(0, 9));

TEST(Tank, OtherWheelsTakeTheFrontMotorOneStepLater) {
  CarScene scene;
  scene.store.setInt("open_cars", 8);
  scene.load();
  carController* car = scene.car();
  ASSERT_TRUE(car->isTank);
  ASSERT_GT(car->wheels.size(), 2u);
  int motorised = 0;
  scene.hold("Gas", true);
  scene.engine.frame(kStep);
  JointMotor2D first = car->frontwheel->motor();
  scene.engine.frame(kStep);
  for (auto& w : car->wheels) {
    if (w.get() == car->frontwheel.get()) continue;
    EXPECT_FLOAT_EQ(w->motor().motorSpeed, first.motorSpeed);
    EXPECT_TRUE(w->useMotor());
    ++motorised;
  }
  EXPECT_GE(motorised + 1, 3);
  EXPECT_NE(car->frontwheel->motor().motorSpeed, first.motorSpeed);
}

struct FinishCase {
  bool isAI;
  bool ends;
};
class FinishTrigger : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishTrigger, EndsTheRunForThePlayersCarOnly) {
  CarScene scene;
  scene.load();
  carController* car = scene.car();
  car->isAI = GetParam().isAI;
  float finishX = scene.gc->_pos_fin;
  float y = scene.gc->_finish->transform().position().y;
  scene.manager->car->transform().setPosition({finishX - 4, y + 1.5f, 0});
  scene.hold("Gas", true);
  for (int i = 0; i < 120 && !scene.gc->isFinish; ++i) scene.engine.frame(kStep);
  EXPECT_EQ(scene.gc->isFinish, GetParam().ends);
  if (GetParam().ends) {
    EXPECT_EQ(scene.store.getInt("open_cars"), 1);  // result 0: a win unlocks car 1
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicle, FinishTrigger, ::testing::Values(FinishCase{false, true}, FinishCase{true, false}));

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

TEST(Race, OpponentsWaitForTheStartThenDriveAwayBurningNothing) {
  CarScene scene;
  scene.store.setInt("open_cars", 2);
  scene.store.setInt("cur_race", 0);
  scene.load({.isRace = true});
  std::vector<carController*> rivals;
  for (carController* c : scene.engine.findObjectsOfType<carController>())
    if (c->isAI) rivals.push_back(c);
  ASSERT_EQ(rivals.size(), scene.manager->LevelsArray[0].RaceLevels.size());
  scene.hold("Gas", true);
  scene.frames(60);
  for (carController* c : rivals) EXPECT_FLOAT_EQ(c->tmp_speed, 0.0f);
  EXPECT_FLOAT_EQ(scene.car()->tmp_speed, 0.0f);  // the player waits too
  std::vector<float> startX;
  for (carController* c : rivals) startX.push_back(c->transform().position().x);
  scene.gc->isStart = true;
  float fuel = scene.gc->gaz;
  scene.frames(180);
  for (size_t i = 0; i < rivals.size(); ++i) EXPECT_GT(rivals[i]->transform().position().x, startX[i] + 5) << i;
  EXPECT_FLOAT_EQ(scene.gc->gaz, fuel);  // nothing burns in a race
}

}  // namespace
}  // namespace um::test
