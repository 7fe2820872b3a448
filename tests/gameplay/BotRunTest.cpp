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

namespace um::test {
namespace {

// The loop on the next levels: a step of upgrades short of the finish, and the next step past it.
// The whole matrix is assets/levels/balance.py; these are the steps that decide levels 1 to 4. The
// wins of levels 5 to 8 hang on the bot keeping a powerful car on its wheels and are left to the
// matrix (level 8 also takes half a minute here).
struct UpgradeCase {
  int level;
  int fuel, nitro, engine, wheels;
  bool finishes;
};

class StoryUpgrades : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(StoryUpgrades, BotReachesTheFinishOnlyWithTheUpgrades) {
  const UpgradeCase& c = GetParam();
  CarScene scene;
  const std::string car = std::to_string(c.level);
  scene.store.setInt("open_cars", c.level);
  scene.store.setInt("nitro_tut_save", 1);
  scene.store.setInt("upgrades" + car + "0", c.fuel);
  scene.store.setInt("upgrades" + car + "1", c.nitro);
  scene.store.setInt("upgrades" + car + "2", c.engine);
  scene.store.setInt("upgrades" + car + "4", c.wheels);
  GameController& gc = scene.load({.bot = true});
  ASSERT_NE(scene.car(), nullptr);
  const float finishX = gc._pos_fin;
  scene.runUntilFinished(60 * 120);
  const float x = gc._car->transform().position().x;
  if (c.finishes) {
    EXPECT_EQ(scene.store.getInt("open_cars"), c.level + 1) << "story level " << c.level << " ended at x " << x << " of " << finishX;
  } else {
    EXPECT_LT(x, finishX - 5) << "story level " << c.level << " must not be finished with these upgrades";
    EXPECT_EQ(scene.store.getInt("open_cars"), c.level);
  }
}

INSTANTIATE_TEST_SUITE_P(Balance, StoryUpgrades,
                         ::testing::Values(UpgradeCase{1, 3, 0, 0, 0, false}, UpgradeCase{1, 4, 2, 2, 2, true},
                                           UpgradeCase{2, 2, 0, 0, 0, false}, UpgradeCase{2, 3, 1, 1, 1, true},
                                           UpgradeCase{3, 2, 0, 0, 0, false}, UpgradeCase{3, 3, 1, 1, 1, true},
                                           UpgradeCase{4, 3, 0, 0, 0, false}, UpgradeCase{4, 4, 2, 2, 2, true}));

}  // namespace
}  // namespace um::test
