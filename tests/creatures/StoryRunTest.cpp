// A story run of the first level driven by the bot, with the creatures and props of the content:
// the car meets zombies and kills them. With UM_SHOTS set, pictures of the drive go to the build
// folder (story_run_N.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/creatures/CreatureTemplates.h"
#include "gameplay/CarScene.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "TestPaths.h"

using namespace um;

TEST(StoryRun, BotDrivesThroughZombiesOfTheFirstLevel) {
  test::CarScene run;
  addCreatureTemplates(run.library);
  bool shots = std::getenv("UM_SHOTS") != nullptr;
  RenderDevice* device = shots ? &run.engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 960, 540}) : nullptr;
  run.store.setInt("o_blood", 1);
  test::CarSceneOptions o;
  o.bot = true;
  o.extra = [](Scene& s, GameController& gc) { addRunCreatures(s, gc); };
  GameController& gc = run.load(o);
  EXPECT_TRUE(gc.blood) << "the run controller has the splash";
  int n = 0;
  for (int i = 0; i < 60 * 30 && !gc.isFinish; ++i) {
    run.frames(1);
    if (device && device->ok() && i % 20 == 0 && n < 30) {
      auto png = encodePng(device->readFrame());
      if (png) writeFileAtomic(std::string(UM_BINARY_DIR) + "/story_run_" + std::to_string(n++) + ".png", *png);
    }
  }
  EXPECT_GE(gc.killed_zombies, 2) << "the zombies near the start are in the car's way";
  EXPECT_GT(gc.sc_dest, 0);
}
