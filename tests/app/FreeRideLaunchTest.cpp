// Free ride started straight from the command line, as a script or a player with a cleared store
// meets it: the summary names the track driven, which is always a free-ride track unless the
// store chose another one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "GameRun.h"
#include "content/levels/Levels.h"
#include "platform/storage/Json.h"
#include "TestPaths.h"

namespace um {
namespace {

namespace fs = std::filesystem;

struct FreeRideCase {
  const char* name;
  std::optional<int> stored;  // "free_level", none for a cleared store
  int driven;
};

class FreeRideLaunch : public ::testing::TestWithParam<FreeRideCase> {};

TEST_P(FreeRideLaunch, TheSummaryNamesTheTrackDriven) {
  const FreeRideCase& c = GetParam();
  fs::path dir = fs::path(UM_BINARY_DIR) / "test-data" / (std::string("free-ride-") + c.name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  Options o;
  o.headless = true;
  o.frames = 5;
  o.scene = "FreeRide";
  o.dataDir = dir.string();
  o.summaryFile = (dir / "summary.json").string();
  if (c.stored) o.prefs.push_back({"free_level", PrefArgument::Kind::Int, *c.stored});
  auto summary = playForSummary(o);
  ASSERT_TRUE(summary);
  const Json& run = (*summary)["run"];
  EXPECT_EQ(run["variant"], "freeride") << run.dump();
  ASSERT_TRUE(run.contains("free_level")) << run.dump();
  EXPECT_EQ(run["free_level"].get<int>(), c.driven);
}

constexpr int kFirstFree = kStoryLevelCount;
constexpr int kLastFree = kStoryLevelCount + kFreeLevelCount - 1;

INSTANTIATE_TEST_SUITE_P(Launch, FreeRideLaunch,
                         ::testing::Values(FreeRideCase{"cleared_store", std::nullopt, kFirstFree},
                                           FreeRideCase{"second_track", kFirstFree + 1, kFirstFree + 1},
                                           FreeRideCase{"story_track_chosen", 0, 0},
                                           FreeRideCase{"beyond_the_list", 99, kLastFree}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace um
