// A level saved in an editor slot, driven by the bot in the custom-level scene of the real game
// from its start flag to its finish.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "editor/PotionDataFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Json.h"
#include "platform/storage/TempDir.h"

using namespace um;

// Saves a level in slot 2, plays it headless with the bot for at most 2400 frames, then judges the
// run by its summary file.
TEST(CustomLevelBot, DrivesASavedLevelFromItsStartToItsFinish) {
  test::TempDir dir;
  PotionData d;
  d.point = {{-20, -12}, {-15, 1}, {0, 1}, {35, 5}, {75, 0}, {115, 4}, {150, 2}, {190, 2}, {190, -12}};
  // Kept equal to the number of points, 9 here.
  d.value = static_cast<int>(d.point.size());
  d.props = {{0, 60, 8, 0}};
  d.bg = 3;
  d.ground = 2;
  // The slot number must match the editor_cur_level preference passed below, or the scene would
  // not be given this level.
  ASSERT_TRUE(PotionDataFile::save(DataFolder::open(dir.path()).value(), 2, d));

  auto summaryFile = dir / "summary.json";
  auto parsed = parseCommandLine({"--headless", "--scene", "CustomLevel", "--bot", "--frames", "2400", "--data-dir",
                                  dir.path().string(), "--pref", "editor_cur_level=int:2", "--summary", summaryFile.string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  {
    // The inner scope destroys the game before the summary is read.
    Game game(parsed.options);
    ASSERT_TRUE(game.init());
    game.run();
  }
  Json s = readJsonFile(summaryFile).value();
  EXPECT_EQ(s.at("scene"), "CustomLevel");
  const Json& run = s.at("run");
  EXPECT_EQ(run.at("variant"), "editor");
  ASSERT_FALSE(run.at("result").is_null()) << "the run never ended";
  EXPECT_EQ(run.at("result"), 0) << "the finish flag ended the run";
  // 150 and 190 are the x values of the track's last level stretch, before its drop at 190.
  EXPECT_GE(run.at("car").at("x").get<float>(), 150.0f);
  EXPECT_LT(run.at("car").at("x").get<float>(), 190.0f) << "the barrier keeps the car on the track";
}
