// A single story run started with the bot: it closes the tutorial that pauses the run through the
// panel's own control and drives on.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/storage/Json.h"
#include "platform/storage/TempDir.h"

using namespace um;

TEST(RunBot, ClosesTheNitroTutorialAndDrivesOn) {
  test::TempDir dir;
  auto summaryFile = dir / "summary.json";
  // Nitro bought and the tutorial never seen: the run opens paused under it.
  auto parsed = parseCommandLine({"--headless", "--scene", "Game", "--bot", "--frames", "900", "--data-dir",
                                  (dir / "data").string(), "--pref", "upgrades01=int:2", "--summary",
                                  summaryFile.string()});
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  {
    Game game(parsed.options);
    ASSERT_TRUE(game.init());
    game.run();
  }
  Json s = readJsonFile(summaryFile).value();
  EXPECT_EQ(s.at("store").value("nitro_tut_save", 0), 1) << "the tutorial was closed";
  EXPECT_GT(s.at("game_time").get<double>(), 10.0) << "the run's clock went on";
  EXPECT_GT(s.at("run").at("car").at("x").get<float>(), 30.0f) << "the car drove on";
  EXPECT_LT(s.at("run").at("nitro").get<float>(), 2.0f) << "the nitro was used";
  for (const Json& c : s.at("ui")) EXPECT_NE(c.at("name"), "GotIt") << "the panel is still up";
}
