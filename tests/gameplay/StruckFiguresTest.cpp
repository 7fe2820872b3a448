// The older ragdoll figures and the hanging zombies in the way of a car: struck, they fly or drop
// aside and the car drives on through them, on its wheels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "CarScene.h"
#include "platform/physics/Rigidbody2D.h"

namespace um::test {
namespace {

struct Crossing {
  const char* what;
  std::vector<std::string> templates;  // placed together at the same spot
  int car;
};

class StruckFigures : public ::testing::TestWithParam<Crossing> {};

TEST_P(StruckFigures, DoNotStopTheCarForGood) {
  const Crossing& c = GetParam();
  constexpr float kAt = 30, kPast = 70;  // metres
  CarScene scene;
  scene.store.setInt("days", 3);
  CarSceneOptions o;
  o.flatRoadCar = c.car;
  o.isFreeRide = true;  // the tank never empties: only the figures can stop the car
  o.extra = [&](Scene& s, GameController&) {
    for (const std::string& name : c.templates) {
      const Template* t = scene.library.find(name);
      ASSERT_NE(t, nullptr) << name;
      s.instantiate(*t, {kAt, 0.05f, 0});
    }
  };
  GameController& gc = scene.load(o);
  ASSERT_NE(gc._car, nullptr);
  // Every part of what stands in the way, with where it stood.
  std::vector<std::pair<Ref<SceneObject>, Vec3>> parts;
  for (Rigidbody2D* rb : scene.engine.findObjectsOfType<Rigidbody2D>())
    if (std::abs(rb->transform().position().x - kAt) < 3) parts.emplace_back(&rb->gameObject(), rb->transform().position());
  ASSERT_FALSE(parts.empty()) << c.what;
  scene.hold("Gas", true);
  bool past = false;
  float tipped = 0;  // the most the chassis leaned, degrees
  for (int i = 0; i < 60 * 20 && !past; ++i) {
    scene.frames(1);
    past = gc._car->transform().position().x > kPast;
    tipped = std::max(tipped, std::fabs(mathf::deltaAngle(0, gc._car->transform().rotation())));
  }
  // It was struck on the way, not passed by.
  bool struck = false;
  for (auto& [part, at] : parts) struck |= !part || (part->transform().position() - at).length() > 1;
  EXPECT_TRUE(struck) << c.what << " was never struck";
  EXPECT_TRUE(past) << c.what << " stopped car " << c.car << " at x " << gc._car->transform().position().x;
  EXPECT_LT(tipped, 60) << c.what << " threw car " << c.car << " over";
}

INSTANTIATE_TEST_SUITE_P(
    Run, StruckFigures,
    ::testing::Values(Crossing{"a standing figure", {"figure_posed"}, 1},
                      Crossing{"a walking figure", {"figure_walking"}, 1},
                      Crossing{"a seated figure", {"figure_seated"}, 1},
                      Crossing{"a fallen figure", {"figure_fallen"}, 1},
                      Crossing{"a hanging figure", {"figure_hanging"}, 1},
                      Crossing{"a hanging zombie", {"gallows", "zombie_hanging"}, 1},
                      Crossing{"a hanging zombie before the tall van", {"gallows", "zombie_hanging"}, 4},
                      Crossing{"a hanging zombie before the buggy", {"gallows", "zombie_hanging"}, 6},
                      Crossing{"a hanging zombie before the monster truck", {"gallows", "zombie_hanging"}, 5},
                      Crossing{"a standing figure before the tall jeep", {"figure_posed"}, 3}));

}  // namespace
}  // namespace um::test
