// The way in: the loading screen fills its bar while it waits in real time (even with the game
// clock stopped), opens the title menu, and the title's new game asks for the garage.
#include "MenuRig.h"

#include "menus/SceneLoader.h"
#include "platform/ui/Image.h"

namespace um::test {
namespace {

TEST(SceneFlow, LoadingThenTitleThenGarage) {
  MenuRig rig;
  rig.stubScene(2, "Garage");
  rig.store.setInt("days", 2);
  rig.open("Loading");
  EXPECT_EQ(rig.engine.activeSceneIndex(), 0);
  auto* loader = rig.engine.findObjectOfType<SceneLoader>();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->loadScene);
  ui::Image* bar = loader->bar.get();
  ASSERT_NE(bar, nullptr);
  // A run that ended paused leaves the clock stopped: the wait is in real time all the same.
  rig.engine.time().timeScale = 0;

  std::vector<float> fills;
  int frames = 0;
  while (rig.engine.activeSceneIndex() == 0 && frames < 600) {
    fills.push_back(bar->fillAmount);
    rig.frames(1);
    ++frames;
  }
  ASSERT_EQ(rig.engine.activeSceneName(), "Title");
  EXPECT_EQ(rig.engine.activeSceneIndex(), 1);
  // Three seconds of real time and the few frames of the background load.
  EXPECT_GE(frames, 180);
  EXPECT_LE(frames, 190);
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));  // the bar only grows
  EXPECT_LT(fills.front(), 0.05f);
  EXPECT_GT(fills.back(), 0.6f);
  EXPECT_GT(std::count_if(fills.begin(), fills.end(), [](float f) { return f > 0.2f && f < 0.5f; }), 30);
  rig.frames(2);
  EXPECT_EQ(rig.engine.time().timeScale, 1);  // the title runs its clock again
  ASSERT_TRUE(rig.click("NewGame"));
  EXPECT_EQ(rig.engine.activeSceneIndex(), 2);
  EXPECT_EQ(rig.store.getInt("game_mode", -1), 0);
}

TEST(SceneFlow, ALoadingScreenWithoutItsNextSceneSaysSoAndStays) {
  MenuRig rig;
  rig.open("Loading");
  rig.engine.findObjectOfType<SceneLoader>()->scene = 42;
  Log::Capture log;
  rig.frames(200);
  EXPECT_EQ(rig.engine.activeSceneIndex(), 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "42"));
}

}  // namespace
}  // namespace um::test
