// Whole races as the game builds them ("Race", build index 4): the player's car driven by the bot,
// every opponent of the race's line-up on the real track. Each opponent must reach the finish on
// its wheels within the time a player waits for the last place, whatever the player's engine level
// (the opponents take it over).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "gameplay/DriverBot.h"
#include "gameplay/Race.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

constexpr int kFps = 60;
constexpr int kLastPlaceSeconds = 90;  // from the start of the run, countdown included

struct RaceCase {
  int race;
  int engineLevel;
};

class RaceOpponents : public ::testing::TestWithParam<RaceCase> {};

TEST_P(RaceOpponents, EveryOpponentFinishes) {
  const RaceCase& c = GetParam();
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  Engine engine{0};
  store.setInt("open_cars", 2);
  store.setInt("curCar", 2);
  store.setInt("upgrades22", c.engineLevel);
  store.setInt("cur_race", c.race);
  store.setInt("open_race_levels", c.race);
  engine.provide<PreferenceStore>(&store);
  engine.emplaceSystem<Input>(InputOptions{false});
  PhysicsWorld::of(engine);
  engine.emplaceSystem<ui::UiSystem>(engine);
  registerContent(engine, library);
  ASSERT_TRUE(engine.loadSceneNow("Race"));
  engine.persistentScene().createObject("DriverBot").addComponent<DriverBot>();

  int frame = 0;
  for (; frame < kLastPlaceSeconds * kFps; ++frame) {
    engine.frame(1.0f / kFps);
    const Race* r = Race::instance.get();
    ASSERT_NE(r, nullptr);
    if (r->count_car > 0 && r->record.back() != 0) break;
  }
  const Race& race = *Race::instance;
  ASSERT_GE(race.count_car, 3);
  for (int number = 2; number <= race.count_car; ++number) {
    const carController* car = race.carNumbered(number);
    ASSERT_NE(car, nullptr);
    const Transform& t = car->gameObject().transform();
    EXPECT_TRUE(race.hasFinished(number)) << "race " << c.race << ": opponent " << number << " (car " << car->num_car
                                          << ") stopped at x " << t.position().x << " of " << race._pos_fin
                                          << ", turned " << mathf::deltaAngle(0, t.rotation()) << " degrees";
  }
  std::printf("race %d, engine %d: last place in after %.1f s\n", c.race, c.engineLevel, frame / double(kFps));
}

INSTANTIATE_TEST_SUITE_P(Races, RaceOpponents,
                         ::testing::Values(RaceCase{0, 0}, RaceCase{0, 6}, RaceCase{0, 10}, RaceCase{1, 0},
                                           RaceCase{1, 6}, RaceCase{1, 10}, RaceCase{2, 0}, RaceCase{2, 6},
                                           RaceCase{2, 10}),
                         [](const auto& info) {
                           return "Race" + std::to_string(info.param.race) + "Engine" +
                                  std::to_string(info.param.engineLevel);
                         });

}  // namespace
}  // namespace um
