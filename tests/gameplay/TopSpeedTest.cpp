// Upgrades a player pays for: every engine and nitro level of every car turns the wheels faster than
// the level before (the physics follows the motor's target however high), and every engine and nitro
// level gets the car from standstill over a stretch of flat road sooner (the grip of the tyres alone
// would give every level the same launch).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CarScene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace um::test {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kLevels = 6;      // levels 0 to 5 of each upgrade

struct Drive {
  int car, engine, nitro;
  bool useNitro;
};

// One car of the given upgrades on the flat road, fuel and nitro kept topped up.
class FlatRoad {
 public:
  explicit FlatRoad(const Drive& d) {
    const std::string car = std::to_string(d.car);
    scene.store.setInt("upgrades" + car + "2", d.engine);
    scene.store.setInt("upgrades" + car + "1", d.nitro);
    scene.store.setInt("nitro_tut_save", 1);
    CarSceneOptions o;
    o.flatRoadCar = d.car;
    o.isFreeRide = true;
    gc = &scene.load(o);
    car_ = scene.car();
    scene.hold(d.useNitro ? "Nitro" : "Gas", true);
  }
  void step() {
    gc->nitro = gc->gaz = 10;
    scene.engine.frame(kStep);
  }
  float x() const { return gc->_car->transform().position().x; }
  carController& car() { return *car_; }

  CarScene scene;
  GameController* gc = nullptr;

 private:
  carController* car_ = nullptr;
};

// The wheel speed the physics reaches with the chassis held in the air, and the motor's target.
struct Spin {
  float wheel, target;
};
Spin liftedWheelSpeed(const Drive& d) {
  FlatRoad road(d);
  if (!road.gc->_car) return {0, 1};
  road.gc->_car->getComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
  // Lifted clear of the road; the eased motor speed is within 0.3 % of its target after 6 s, and the
  // engine's power spins a heavy wheel up within half a minute.
  road.gc->_car->transform().setPosition({0, 5, 0});
  carController& c = road.car();
  Spin s{};
  for (int i = 0; i < 1500; ++i) {
    road.step();
    s = {-c.frontwheel->jointSpeed(), -(d.useNitro ? c.tmp_max_nitro : c.tmp_max_speed)};
    if (i >= 300 && std::fabs(s.wheel - s.target) < s.target * 0.005f) break;
  }
  return s;
}

// Seconds from standstill over the first metres of flat road.
float secondsOver(const Drive& d, float metres) {
  FlatRoad road(d);
  if (!road.gc->_car) return 0;
  // Settle on the springs, standing, before the clock starts.
  road.scene.hold("Gas", false);
  road.scene.hold("Nitro", false);
  for (int i = 0; i < 40; ++i) road.step();
  float x0 = road.x();
  road.scene.hold(d.useNitro ? "Nitro" : "Gas", true);
  for (int i = 0; i < 3000; ++i) {
    if (road.x() - x0 >= metres) return static_cast<float>(i) * kStep;
    road.step();
  }
  return 1e9f;
}

class Upgrades : public ::testing::TestWithParam<int> {};

TEST_P(Upgrades, EveryEngineAndNitroLevelSpinsTheWheelsFasterThanTheOneBefore) {
  const int car = GetParam();
  for (bool nitro : {false, true}) {
    float before = 0;
    for (int level = nitro ? 1 : 0; level < kLevels; ++level) {
      Drive d{car, nitro ? 0 : level, nitro ? level : 0, nitro};
      Spin s = liftedWheelSpeed(d);
      const char* kind = nitro ? "nitro" : "engine";
      // The design's target, reached by the physics: no clamp flattens the high ones.
      EXPECT_NEAR(s.wheel, s.target, s.target * 0.01f) << "car " << car << ' ' << kind << ' ' << level;
      EXPECT_GT(s.wheel, before * 1.05f) << "car " << car << ' ' << kind << ' ' << level;
      before = s.wheel;
    }
  }
}

TEST_P(Upgrades, EveryEngineAndNitroLevelCoversTheStretchSoonerThanTheOneBefore) {
  const int car = GetParam();
  constexpr float kStretch = 100;  // metres of flat road from standstill
  for (bool nitro : {false, true}) {
    // Nitro is measured against gas alone.
    float before = secondsOver({car, 0, 0, false}, kStretch);
    for (int level = 1; level < kLevels; ++level) {
      float t = secondsOver({car, nitro ? 0 : level, nitro ? level : 0, nitro}, kStretch);
      // A launch the player feels: at least half a percent, a few physics steps.
      EXPECT_LT(t, before * 0.995f) << "car " << car << (nitro ? " nitro " : " engine ") << level;
      before = t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Car, Upgrades, ::testing::Range(0, 9));

}  // namespace
}  // namespace um::test
