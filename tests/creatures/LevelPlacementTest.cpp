// The story levels: every one has zombies to hit and boxes to blow up, more of them later on, and
// every creature or prop a level names is a template the game has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/levels/LevelFile.h"
#include "TestPaths.h"

using namespace um;

TEST(StoryLevels, HaveZombiesAndExplosivesGrowingThroughTheStory) {
  TemplateLibrary lib;
  addCreatureTemplates(lib);
  int lastZombies = 0;
  for (int n = 0; n < 9; ++n) {
    auto level = readLevelFile(std::string(UM_ASSETS_DIR) + "/levels/story_" + std::to_string(n) + ".json");
    ASSERT_TRUE(level) << n;
    int zombies = 0, tnt = 0, breakables = 0;
    auto look = [&](const LevelPlacement& p) {
      const std::string& t = p.templateName;
      if (t.rfind("scenery_", 0) == 0) return;
      EXPECT_TRUE(lib.find(t)) << "story " << n << ": " << t;
      zombies += t.rfind("zombie_", 0) == 0;
      tnt += t == "tnt_box";
      breakables += t.rfind("crate", 0) == 0 || t.rfind("brick_wall", 0) == 0;
      EXPECT_LT(p.x, level->finish) << "story " << n << ": " << t;
    };
    for (const auto& p : level->placements) look(p);
    for (const auto& s : level->sections)
      for (const auto& p : s.placements) look(p);
    EXPECT_GE(zombies, 8) << "story " << n;
    EXPECT_GE(tnt, 2) << "story " << n;
    EXPECT_GE(breakables, 3) << "story " << n;
    EXPECT_GE(zombies, lastZombies * 9 / 10) << "story " << n << " has fewer zombies than the one before";
    lastZombies = zombies;
  }
}
