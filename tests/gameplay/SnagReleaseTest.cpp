// Light loose props caught at a car's wheels: a barrel or crate rolled under the chassis before a
// back wheel jammed between the tyre and the chassis and held the car with the gas down for good.
// The car must roll on past them, on its wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

constexpr float kPast = 25;  // metres beyond the prop

// Drives for up to 20 s with the buttons that `press` holds on each frame; the car must get this
// far beyond the prop and still be on its wheels.
void expectRollsPast(CarScene& scene, GameController& gc, float propX, const std::function<void(int)>& press,
                     const std::string& what) {
  bool past = false;
  for (int i = 0; i < 60 * 20 && !past; ++i) {
    press(i);
    scene.frames(1);
    past = gc._car->transform().position().x > propX + kPast;
  }
  EXPECT_TRUE(past) << what << ": held at x " << gc._car->transform().position().x;
  EXPECT_LT(std::fabs(mathf::deltaAngle(0, gc._car->transform().rotation())), 90) << what;
}

// A car of this index on the flat road, past its first days, with a tank that never empties: only
// the prop can stop it.
CarSceneOptions flatRoad(CarScene& scene, int car) {
  scene.store.setInt("days", 3);
  CarSceneOptions o;
  o.flatRoadCar = car;
  o.isFreeRide = true;
  return o;
}

class CaughtProp : public ::testing::TestWithParam<Jam> {};

TEST_P(CaughtProp, LetsTheCarGoOn) {
  const Jam& j = GetParam();
  CarScene scene;
  GameController& gc = scene.load(flatRoad(scene, j.car));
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

  expectRollsPast(scene, gc, propX, [&scene](int) { scene.hold("Gas", true); },
                  std::string(j.what) + ", car " + std::to_string(j.car));
}

INSTANTIATE_TEST_SUITE_P(
    Run, CaughtProp,
    ::testing::Values(Jam{"a barrel under the armoured truck, before its back wheel", "barrel_burnable", 7, "Wheel1", 0.9f, 0.05f},
                      Jam{"a barrel under the buggy, before its back wheel", "barrel_burnable", 6, "Wheel1", 0.8f, 0.05f},
                      Jam{"a crate under the jeep, before its back wheel", "crate_burnable", 3, "Wheel1", 0.8f, 0.05f}));

// A car that lands on a prop under its middle while the player rocks it: gas down and the tilt
// buttons in turn, from the first moment. Each rock lifts the car off the prop for a moment.
struct Perch {
  const char* what;
  const char* prop;
  int car;
  float x;  // where the prop stands, from the car's middle (metres)
};

class RockedOnProp : public ::testing::TestWithParam<Perch> {};

TEST_P(RockedOnProp, LetsTheCarGoOn) {
  const Perch& p = GetParam();
  CarScene scene;
  CarSceneOptions o = flatRoad(scene, p.car);
  o.extra = [&](Scene& s, GameController&) {
    const Template* t = scene.library.find(p.prop);
    ASSERT_NE(t, nullptr) << p.prop;
    s.instantiate(*t, {p.x, 0.5f, 0});  // standing on the road, under the car as it drops
  };
  GameController& gc = scene.load(o);
  ASSERT_NE(gc._car, nullptr);
  auto rock = [&scene](int frame) {
    const bool back = (frame / 24) % 2 == 0;  // 0.4 s each way
    scene.hold("Gas", true);
    scene.hold("Rot_l", back);
    scene.hold("Rot_r", !back);
  };
  expectRollsPast(scene, gc, p.x, rock, std::string(p.what) + ", car " + std::to_string(p.car));
}

INSTANTIATE_TEST_SUITE_P(Run, RockedOnProp,
                         ::testing::Values(Perch{"the buggy on a barrel", "barrel_burnable", 6, 0},
                                           Perch{"the jeep on a barrel behind its middle", "barrel_burnable", 3, -0.5f},
                                           Perch{"the armoured truck on a crate", "crate_burnable", 7, 0.5f}));

}  // namespace
}  // namespace um::test
