// The real game, headless, from a fresh data folder: a script finds the title's controls by name in
// the summary's list and clicks them as a player would; the summary's store shows the settings, and
// a recording of the run replays to the same summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameRun.h"

namespace um {
namespace {

namespace fs = std::filesystem;

struct Folder : RunFolder {
  Folder() : RunFolder("um_title_script") {}
};

Json run(const Folder& dir, const std::string& data, int frames, const std::string& script, const char* flag = "--input",
         const fs::path& record = {}) {
  Options o;
  o.headless = true;
  o.frames = frames;
  o.dataDir = (dir.path / data).string();
  o.summaryFile = (dir.path / (data + ".json")).string();
  if (!script.empty()) {
    fs::path in = dir.path / (data + ".txt");
    std::ofstream(in) << script;
    (std::string(flag) == "--replay" ? o.replayFile : o.inputFile) = in.string();
  }
  if (!record.empty()) o.recordFile = record.string();
  // A run that does not start or writes no summary fails with its reason, and leaves an empty
  // document to look at rather than an exception later.
  auto summary = playForSummary(o);
  if (!summary) return Json::object({{"ui", Json::array()}, {"store", Json::object()}, {"scene", nullptr}});
  return std::move(*summary);
}

// "FRAME click X Y" on the middle of the named control of a summary.
std::string clickOn(const Json& summary, const std::string& name, int frame) {
  for (const Json& c : summary.at("ui"))
    if (c.at("name") == name) {
      EXPECT_TRUE(c.at("interactable").get<bool>()) << name;
      float x = c.at("x").get<float>() + c.at("w").get<float>() / 2;
      float y = c.at("y").get<float>() + c.at("h").get<float>() / 2;
      return std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
  ADD_FAILURE() << name << " is not on screen";
  return {};
}

bool onScreen(const Json& summary, const std::string& name) {
  for (const Json& c : summary.at("ui"))
    if (c.at("name") == name) return true;
  return false;
}

TEST(TitleScript, AFreshStartOpensTheTitleAndClicksChangeTheSettings) {
  Folder dir;
  // A start without a scene shows the loading screen, then the title menu with its controls.
  Json first = run(dir, "look", 200, "");
  EXPECT_EQ(first.at("scene"), "Title");
  EXPECT_EQ(first.at("build_index"), 1);
  for (const char* name : {"NewGame", "RaceMode", "FreeRideMode", "Sound", "Music", "Blood", "Vibrate", "Slow-mo", "Buttons"})
    EXPECT_TRUE(onScreen(first, name)) << name;
  EXPECT_FALSE(onScreen(first, "ClosePanel"));

  // The locked race tells the player why; its panel's close control is found the same way.
  Json locked = run(dir, "locked", 215, clickOn(first, "RaceMode", 200));
  ASSERT_TRUE(onScreen(locked, "ClosePanel"));

  std::string script = clickOn(first, "Sound", 200) + clickOn(first, "Blood", 210) + clickOn(first, "Buttons", 220) +
                       clickOn(first, "RaceMode", 230) + clickOn(locked, "ClosePanel", 240);
  const fs::path recording = dir.path / "recorded.txt";
  Json played = run(dir, "play", 260, script, "--input", recording);
  const Json& store = played.at("store");
  EXPECT_EQ(store.value("o_sound", -1), 0);
  EXPECT_EQ(store.value("o_blood", -1), 1);
  EXPECT_EQ(store.value("Zoom", -1), 0);
  EXPECT_FALSE(store.contains("o_music"));  // untouched settings stay unwritten
  EXPECT_FALSE(store.contains("game_mode"));  // a locked mode stores nothing
  EXPECT_FALSE(onScreen(played, "ClosePanel"));
  EXPECT_EQ(played.at("scene"), "Title");

  std::ifstream rec(recording);
  std::stringstream recorded;
  recorded << rec.rdbuf();
  Json replayed = run(dir, "replay", 260, recorded.str(), "--replay");
  EXPECT_EQ(replayed.at("store"), played.at("store"));
  EXPECT_EQ(replayed.at("ui"), played.at("ui"));
}

}  // namespace
}  // namespace um
