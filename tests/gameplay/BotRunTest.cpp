// Whole headless runs of story level 0 with the driver bot: the balance of the first level.
#include <gtest/gtest.h>

#include "CarScene.h"
#include "platform/core/Log.h"

namespace um::test {
namespace {

struct BalanceCase {
  int fuelLevel;
  bool finishes;
};

class StoryLevel0 : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(StoryLevel0, BotReachesTheFinishOnlyWithEnoughFuel) {
  CarScene scene;
  scene.store.setInt("upgrades00", GetParam().fuelLevel);
  GameController& gc = scene.load({.bot = true});
  ASSERT_NE(scene.car(), nullptr);
  float finishX = gc._pos_fin;
  ASSERT_GT(finishX, 100);
  scene.runUntilFinished(60 * 120);
  const float x = gc._car->transform().position().x;
  if (GetParam().finishes) {
    EXPECT_TRUE(gc.isFinish);
    // A win unlocks the next car; an empty tank would not.
    EXPECT_EQ(scene.store.getInt("open_cars"), 1) << "the run ended short of the finish, at x " << x;
    EXPECT_TRUE(gc.score_menu->activeSelf());
  } else {
    EXPECT_LT(x, finishX - 5) << "this tank must not reach the finish";
    EXPECT_FALSE(scene.store.hasKey("open_cars"));
  }
  std::printf("fuel level %d: x %.1f of %.1f, gaz %.2f, finished %d, frames %d\n", GetParam().fuelLevel, x, finishX, gc.gaz,
              gc.isFinish, scene.engine.time().frameCount());
}

INSTANTIATE_TEST_SUITE_P(Balance, StoryLevel0,
                         ::testing::Values(BalanceCase{1, false}, BalanceCase{2, false}, BalanceCase{3, true},
                                           BalanceCase{4, true}));

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

// The loop of the story: a fresh tank never reaches a level's finish (the first level's full-tank
// win is checked above).
TEST(StoryLevels, AFreshTankFailsEveryLevel) {
  for (int level = 0; level < 9; ++level) {
    CarScene scene;
    scene.store.setInt("open_cars", level);
    scene.store.setInt("upgrades" + std::to_string(level) + "0", 1);
    scene.store.setInt("days", 3);
    GameController& gc = scene.load({.bot = true});
    scene.runUntilFinished(60 * 90);
    EXPECT_NE(scene.store.getInt("open_cars"), level + 1)
        << "story level " << level << " was won on a fresh tank, at x " << gc._car->transform().position().x;
  }
}

}  // namespace
}  // namespace um::test
