// The bot as a player of the whole game: from a fresh install through the title, the garage and the
// story run, pressing the controls on screen, over a few in-game days.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "GameRun.h"
#include "app/ProgressionBot.h"

using namespace um;

namespace {

// A headless bot game in a folder of its own, gone when the test is.
struct BotGame {
  std::filesystem::path dir;
  Options options;
  BotGame(const std::string& name, int frames)
      : dir(std::filesystem::temp_directory_path() / ("um_progression_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.bot = true;
    options.frames = frames;
    options.summaryFile = (dir / "summary.json").string();
  }
  ~BotGame() { std::filesystem::remove_all(dir); }
  void store(const char* key, int value) { options.prefs.push_back({key, PrefArgument::Kind::Int, value}); }
};

}  // namespace

TEST(ProgressionBot, BuysTheMostWorthItCanAfford) {
  struct Case {
    const char* what;
    std::array<int, ProgressionBot::kKinds> cost;
    int money;
    int kind;
  };
  const Case cases[] = {
      {"nothing affordable", {100, 150, 200, 120, 150}, 99, -1},
      {"every kind finished", {-1, -1, -1, -1, -1}, 100000, -1},
      {"fuel first at like prices", {100, 100, 100, 100, 100}, 1000, 0},
      {"exactly the money suffices", {-1, -1, 200, -1, -1}, 200, 2},
      {"the cheap one when the dear one is short", {500, 150, 700, 120, 150}, 300, 1},
      {"fuel finished: engine next", {-1, 150, 150, 150, 150}, 1000, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressionBot::bestUpgrade(c.cost, c.money), c.kind) << c.what;
}

TEST(ProgressionBot, PlaysFromAFreshInstallOverSeveralDays) {
  // The first day's intro, then the first run runs dry and the second, upgraded, wins the first level.
  BotGame game("fresh", 5400);
  auto summary = playForSummary(game.options);
  ASSERT_TRUE(summary);
  const Json& progress = (*summary)["progress"];
  ASSERT_TRUE(progress.is_array());
  ASSERT_GE(progress.size(), 2u) << summary->dump(1);

  bool won = false;
  for (size_t i = 0; i < progress.size(); ++i) {
    const Json& run = progress[i];
    EXPECT_EQ(run["mode"], "story");
    // The intro was day 1; each finished run after it is one more.
    EXPECT_EQ(run["day"].get<int>(), static_cast<int>(i) + 2) << "each finished run is one day";
    won = won || (run["level"] == 0 && run["result"] == 0);
    if (i == 0) continue;
    const Json& before = progress[i - 1];
    if (run["car"] != before["car"]) continue;
    int levelsBefore = 0, levelsNow = 0;
    for (const Json& l : before["upgrades"]) levelsBefore += l.get<int>();
    for (const Json& l : run["upgrades"]) levelsNow += l.get<int>();
    EXPECT_GT(levelsNow, levelsBefore) << "run " << i << ": the garage between the runs bought upgrades";
    EXPECT_LT(run["money"].get<int>(), before["money"].get<int>() + run["score"].get<int>())
        << "run " << i << ": the upgrades were paid for";
  }
  EXPECT_TRUE(won) << "the first story level is won within a few purchases";
}

TEST(ProgressionBot, ClosesTheMapAfterAWinAndPlaysOn) {
  // The garage after a won story level opens with the map's progress animation over it.
  BotGame game("map", 600);
  game.options.scene = "Garage";
  for (const char* key : {"isShowMap", "open_cars", "days"}) game.store(key, 1);
  auto summary = playForSummary(game.options);
  ASSERT_TRUE(summary);
  EXPECT_EQ((*summary)["scene"], "Game") << "the bot closed the map and started the next story run";
}

TEST(ProgressionBot, AfterTheStoryPlaysFreeRideAndRaceInTurn) {
  // The last story level won: the garage offers no story run, so the bot picks the other modes on
  // the title, a free-ride level and the newest open race in turn.
  BotGame game("after_story", 11000);
  for (auto [key, value] : {std::pair{"days", 30}, {"open_cars", 8}, {"curCar", 8}, {"race", 1}, {"freeride", 1},
                            {"total_score", 20000}})
    game.store(key, value);
  auto summary = playForSummary(game.options);
  ASSERT_TRUE(summary);
  const Json& progress = (*summary)["progress"];
  ASSERT_GE(progress.size(), 4u) << summary->dump(1);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(progress[i]["mode"], i % 2 == 0 ? "freeride" : "race") << "run " << i;
  EXPECT_NE(progress[0]["level"], progress[2]["level"]) << "each free-ride level has its turn";
  // A race's entry names the race, which its car (8 in both) does not tell apart.
  EXPECT_EQ(progress[1]["level"], 0) << "the first race";
  EXPECT_EQ(progress[3]["level"], 1) << "the race the first one opened";
  EXPECT_EQ(progress[3]["car"], 8);
  const Json& store = (*summary)["store"];
  EXPECT_GE(store.value("open_race_levels", 0), 2) << "the first race was won";
  EXPECT_EQ(store.value("cur_race", -1), 1) << "then the race it opened was driven";
}
