// Light loose props caught at a car's wheels: a barrel or crate rolled under the chassis before a
// back wheel jammed between the tyre and the chassis and held the car with the gas down for good.
// The car must roll on past them, on its wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CarScene.h"
#include "gameplay/SnagRelease.h"
#include "platform/core/Scene.h"

namespace um::test {
namespace {

struct Jam {
  const char* what;
  const char* prop;
  int car;
  const char* wheel;  // the prop is put in front of this wheel...
  float ahead;        // ...this far from its centre (metres)
  float lift;         // and this high above the road
};

class CaughtProp : public ::testing::TestWithParam<Jam> {};

TEST_P(CaughtProp, LetsTheCarGoOn) {
  const Jam& j = GetParam();
  constexpr float kPast = 25;  // metres beyond the prop
  CarScene scene;
  scene.store.setInt("days", 3);
  CarSceneOptions o;
  o.flatRoadCar = j.car;
  o.isFreeRide = true;  // the tank never empties: only the prop can stop the car
  GameController& gc = scene.load(o);
  ASSERT_NE(gc._car, nullptr);
  scene.frames(30);  // settled on its wheels

  const SceneObject* wheel = nullptr;
  for (SnagRelease* w : scene.engine.findObjectsOfType<SnagRelease>())
    if (w->gameObject().name == j.wheel) wheel = &w->gameObject();
  ASSERT_NE(wheel, nullptr) << j.wheel;
  const Template* t = scene.library.find(j.prop);
  ASSERT_NE(t, nullptr) << j.prop;
  const Vec3 at = wheel->transform().position();
  const float propX = at.x + j.ahead;
  gc._car->scene().instantiate(*t, {propX, j.lift, 0});

  scene.hold("Gas", true);
  bool past = false;
  for (int i = 0; i < 60 * 20 && !past; ++i) {
    scene.frames(1);
    past = gc._car->transform().position().x > propX + kPast;
  }
  EXPECT_TRUE(past) << j.what << ": car " << j.car << " held at x " << gc._car->transform().position().x;
  EXPECT_LT(std::fabs(mathf::deltaAngle(0, gc._car->transform().rotation())), 90) << j.what;
}

INSTANTIATE_TEST_SUITE_P(
    Run, CaughtProp,
    ::testing::Values(Jam{"a barrel under the armoured truck, before its back wheel", "barrel_burnable", 7, "Wheel1", 0.9f, 0.05f},
                      Jam{"a barrel under the buggy, before its back wheel", "barrel_burnable", 6, "Wheel1", 0.8f, 0.05f},
                      Jam{"a crate under the jeep, before its back wheel", "crate_burnable", 3, "Wheel1", 0.8f, 0.05f}));

}  // namespace
}  // namespace um::test
