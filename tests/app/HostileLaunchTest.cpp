// Whole launches with hostile files in the data folder and hostile stored values: the game starts,
// refuses what it cannot read with one line, leaves the files as they are, and saves nothing that
// wrapped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "GameRun.h"
#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "TestPaths.h"

namespace um {
namespace {

namespace fs = std::filesystem;

fs::path freshFolder(const std::string& name) {
  fs::path dir = fs::path(UM_BINARY_DIR) / "test-data" / ("launch-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string nested(char open, char close, int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), open) + inner + std::string(static_cast<size_t>(depth), close);
}
std::string nestedObjects(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "{\"a\":";
  s += "1";
  s += std::string(static_cast<size_t>(depth), '}');
  return s;
}

// What goes in the file's place: text, a folder, or a pipe (which nobody writes to).
enum class Kind { Text, Folder, Pipe };
struct HostileFile {
  const char* name;
  const char* file;
  Kind kind;
  std::string text;
  const char* refusal;  // a piece of the one logged line
};

class HostileDataFile : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileDataFile, IsRefusedWithOneLineTheGameStartsAndTheFileStays) {
  const HostileFile& c = GetParam();
  fs::path dir = freshFolder(c.name);
  fs::path file = dir / c.file;
  switch (c.kind) {
    case Kind::Text: std::ofstream(file, std::ios::binary) << c.text; break;
    case Kind::Folder: fs::create_directories(file / "inside"); break;
    case Kind::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
  }
  Options o;
  o.headless = true;
  o.frames = 30;
  o.scene = "Game";
  o.dataDir = dir.string();
  Log::Capture log;
  {
    Game game(o);
    ASSERT_TRUE(game.init());
    EXPECT_EQ(game.run(), 0);
  }
  bool refused = false;
  for (const LogLine& l : log.lines()) {
    if (l.level == LogLevel::Info || l.text.find(c.file) == std::string::npos) continue;
    EXPECT_LT(l.text.size(), 400u) << "the line quotes the file: " << l.text.substr(0, 200);
    refused |= l.text.find(c.refusal) != std::string::npos;
  }
  EXPECT_TRUE(refused) << c.name << ": no line about " << c.file << " says \"" << c.refusal << "\"";
  switch (c.kind) {
    case Kind::Text: EXPECT_EQ(slurp(file), c.text) << "the file changed"; break;
    case Kind::Folder: EXPECT_TRUE(fs::exists(file / "inside")); break;
    case Kind::Pipe: EXPECT_TRUE(fs::is_fifo(file)); break;
  }
}

const std::string kHuge = "{\"Gas\": [\"" + std::string(9u << 20, 'x') + "\"]}";

INSTANTIATE_TEST_SUITE_P(
    Launch, HostileDataFile,
    ::testing::Values(
        HostileFile{"controls_deep_arrays", "controls.json", Kind::Text, nested('[', ']', 5000), "nested deeper"},
        HostileFile{"controls_deep_objects", "controls.json", Kind::Text, nestedObjects(5000), "nested deeper"},
        HostileFile{"controls_huge", "controls.json", Kind::Text, kHuge, "larger than"},
        HostileFile{"controls_wrong_types", "controls.json", Kind::Text, R"({"Gas": "Right"})", "list of key names"},
        HostileFile{"controls_long_key", "controls.json", Kind::Text, "{\"Gas\": [\"" + std::string(5000, 'k') + "\"]}",
                    "unknown key"},
        HostileFile{"controls_folder", "controls.json", Kind::Folder, "", "folder"},
        HostileFile{"controls_pipe", "controls.json", Kind::Pipe, "", "not a regular file"},
        HostileFile{"services_deep", "services.json", Kind::Text, nested('[', ']', 5000), "nested deeper"},
        HostileFile{"services_huge", "services.json", Kind::Text, kHuge, "larger than"},
        HostileFile{"services_huge_number", "services.json", Kind::Text, R"({"remote_config_timeout_seconds": 1e308})",
                    "from 0 to 600"},
        HostileFile{"services_not_an_address", "services.json", Kind::Text, R"({"remote_config_url": "file:///etc/passwd"})",
                    "not an http or https address"},
        HostileFile{"services_pipe", "services.json", Kind::Pipe, "", "not a regular file"},
        HostileFile{"cache_deep_arrays", "remote_config.json", Kind::Text, nested('[', ']', 100000), "nested deeper"},
        HostileFile{"cache_deep_objects", "remote_config.json", Kind::Text,
                    "{\"configs\": " + nestedObjects(40000) + "}", "nested deeper"},
        HostileFile{"cache_folder", "remote_config.json", Kind::Folder, "", "folder"},
        HostileFile{"cache_pipe", "remote_config.json", Kind::Pipe, "", "not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Every number the run reads from the store, at and past the int limits: the run plays to its end
// and what it saves is in range.
struct StoredLimits {
  const char* name;
  int32_t value;  // every progress key and upgrade of car 0 holds this
  int64_t money;  // the money the run starts from
  int32_t days;   // what the end of the run saves
  int32_t kills;  // the least the end of the run saves (a zombie may walk into the car)
};

class StoredValuesAtTheLimits : public ::testing::TestWithParam<StoredLimits> {};

TEST_P(StoredValuesAtTheLimits, TheRunPlaysAndSavesNoWrappedValue) {
  const StoredLimits& c = GetParam();
  fs::path dir = freshFolder(std::string("limits_") + c.name);
  Options o;
  o.headless = true;
  o.frames = 1500;  // standing still: the game-over countdown ends the run
  o.scene = "Game";
  o.dataDir = dir.string();
  o.summaryFile = (dir / "summary.json").string();
  for (const char* key : {"total_score", "days", "killed_zombies", "upgrades00", "upgrades01", "upgrades02",
                          "upgrades03", "upgrades04"})
    o.prefs.push_back({key, PrefArgument::Kind::Int, c.value});
  auto summary = playForSummary(o);
  ASSERT_TRUE(summary);
  const Json& run = (*summary)["run"];
  EXPECT_TRUE(run["isFinish"].get<bool>()) << run.dump();
  EXPECT_GE(run["gaz"].get<double>(), 0);
  EXPECT_GE(run["ammo"].get<int64_t>(), 0);
  const Json& store = (*summary)["store"];
  const int64_t score = run["score"].get<int64_t>();
  EXPECT_EQ(store["total_score"].get<int64_t>(), std::clamp<int64_t>(c.money + score, kMin, kMax));
  EXPECT_EQ(store["days"].get<int64_t>(), c.days);
  EXPECT_GE(store["killed_zombies"].get<int64_t>(), c.kills);
  EXPECT_LE(store["killed_zombies"].get<int64_t>(), kMax);
}

// Upgrade levels out of their range read as 0; so do negative day and kill counts. Money may be
// negative (a run's score can be), and it stays where it is when the run scores nothing.
INSTANTIATE_TEST_SUITE_P(Launch, StoredValuesAtTheLimits,
                         ::testing::Values(StoredLimits{"max", kMax, kMax, kMax, kMax},
                                           StoredLimits{"max_less_one", kMax - 1, kMax, kMax, kMax - 1},
                                           StoredLimits{"min", kMin, kMin, 1, 0},
                                           StoredLimits{"minus_one", -1, -1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace um
