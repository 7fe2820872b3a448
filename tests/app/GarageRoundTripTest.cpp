// One headless session through the real scenes, driven by a pointer script as a player would:
// a fresh install passes the loading screen and the title to the garage, swipes through the cars,
// drives a run with the built-in driver, comes back, buys the next fuel level, starts another run
// and leaves it for the garage through the pause menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "GameRun.h"

using namespace um;

namespace {

// Pixels of the 1280 x 720 canvas; the summary's "ui" list gives each control's rectangle.
const char* kScript =
    "# the title after the loading screen: a new game\n"
    "220 click 350 348\n"
    "# the garage: a swipe to the next car (locked) and one back\n"
    "250 drag 1000 290 600 290 10\n"
    "300 drag 300 290 700 290 10\n"
    "# start the story run\n"
    "360 click 1080 639\n"
    "# the tank runs dry; the end screen's Garage\n"
    "1650 click 780 603\n"
    "# the fuel upgrade, confirmed\n"
    "1700 click 116 623\n"
    "1720 click 520 476\n"
    "# Play again, then pause and go back to the garage\n"
    "1740 click 1080 639\n"
    "1860 click 1226 54\n"
    "1880 click 640 487\n";

}  // namespace

TEST(GarageRoundTrip, AFreshInstallEarnsBuysFuelAndComesBackToTheGarage) {
  auto dir = std::filesystem::temp_directory_path() / ("um_round_trip_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << kScript;

  Options o;
  o.headless = true;
  o.dataDir = (dir / "data").string();
  o.bot = true;
  o.frames = 1920;
  o.inputFile = (dir / "script.txt").string();
  // Past the first day: a new game on day 0 would open the first-day intro instead of the garage.
  o.prefs.push_back({"days", PrefArgument::Kind::Int, 1});
  o.summaryFile = (dir / "summary.json").string();
  auto summary = playForSummary(o);
  ASSERT_TRUE(summary);
  const Json& s = *summary;
  EXPECT_EQ(s["scene"], "Garage");
  const Json& store = s["store"];
  EXPECT_EQ(store.value("upgrades00", -1), 2) << "the first start's level 1 and the one bought";
  EXPECT_EQ(store.value("days", -1), 2) << "one finished run; the one left by the pause menu does not count";
  ASSERT_TRUE(store.contains("total_score"));
  EXPECT_GT(store["total_score"].get<int>(), 0) << "the run's money minus the upgrade's 250";
  EXPECT_EQ(store.value("curCar", -1), 0) << "the swipes went to the next car and back";
  bool play = false;
  for (const Json& c : s["ui"]) play = play || (c["name"] == "Play" && c["interactable"] == true);
  EXPECT_TRUE(play) << "the garage is on screen and ready for the next run";
  std::filesystem::remove_all(dir);
}
