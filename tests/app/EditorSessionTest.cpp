// One editing session through the real game, driven as a player would: controls are found by
// their names in the summary's list and clicked; the map is clicked and dragged. The level saved in
// one launch opens unchanged in the next.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/storage/Json.h"
#include "platform/storage/TempDir.h"

using namespace um;

namespace {

struct Launch {
  test::TempDir& dir;
  Json summary;

  // Runs the editor for `frames` frames with the given script; keeps the summary.
  void run(const std::string& script, int frames) {
    auto scriptFile = dir / "input.txt";
    test::spit(scriptFile, script);
    auto summaryFile = dir / "summary.json";
    auto parsed = parseCommandLine({"--headless", "--scene", "Editor", "--frames", std::to_string(frames), "--data-dir",
                                    dir.path().string(), "--input", scriptFile.string(), "--summary", summaryFile.string()});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    {
      Game game(parsed.options);
      ASSERT_TRUE(game.init());
      game.run();
    }
    summary = readJsonFile(summaryFile).value();
  }
  // The middle of the named control, as the summary lists it.
  std::string middle(const std::string& name) const {
    for (const Json& c : summary.at("ui"))
      if (c.at("name") == name) {
        EXPECT_TRUE(c.at("interactable").get<bool>()) << name;
        float x = c.at("x").get<float>() + c.at("w").get<float>() / 2;
        float y = c.at("y").get<float>() + c.at("h").get<float>() / 2;
        return std::to_string(x) + " " + std::to_string(y);
      }
    ADD_FAILURE() << "no control named " << name;
    return "0 0";
  }
  // "FRAME click X Y" on the middle of the named control.
  std::string click(int frame, const std::string& name) const {
    return std::to_string(frame) + " click " + middle(name) + "\n";
  }
  // The editor opens on the slot list: a new level goes to slot 0, which later launches pick with
  // the line this returns (the slot is open by frame 10). The summary kept is of the open slot.
  std::string newLevelInSlot0() {
    run("", 3);
    run(click(3, "NewLevel"), 10);
    run("", 3);
    const std::string pick = click(3, "Slot_0");
    run(pick, 10);
    return pick;
  }
};

TEST(EditorSession, AddAPointPlaceAPropSaveAndReopenTheSameLevel) {
  test::TempDir dir;
  Launch first{dir, {}};
  const std::string pick = first.newLevelInSlot0();
  const std::string addPoint = first.click(20, "AddPoint");
  const std::string openProps = first.click(80, "Tab_Props");
  const std::string save = first.click(130, "Save");
  const std::string saveAgain = first.click(20, "Save");
  first.run(pick + first.click(15, "Tab_Props"), 30);
  const std::string bricks = first.click(90, "Prop_Bricks");

  // Add a point in the sky right of the start, raise the start with a drag, then set a brick wall
  // down on the map and save.
  first.run(pick + addPoint + "30 click 640 300\n50 drag 228 514 228 420 10\n" + openProps + bricks + "110 click 900 250\n" + save,
            150);
  auto text = test::slurp(dir / "0PotionData.json");
  ASSERT_FALSE(text.empty()) << "Save wrote the slot's file";
  Json level = parseJson(text).value();
  EXPECT_EQ(level.at("value"), 10) << "the base level's nine points and the new one";
  EXPECT_EQ(level.at("point").size(), 10u);
  EXPECT_GT(level.at("point")[2].at("y").get<float>(), 1.0f) << "the start was dragged up";
  EXPECT_NEAR(level.at("point")[3].at("x").get<float>(), 8, 0.05) << "the new point, in order";
  ASSERT_EQ(level.at("props").size(), 1u);
  EXPECT_EQ(level.at("props")[0].at("number"), 3);
  EXPECT_NEAR(level.at("props")[0].at("x").get<float>(), 8 + 260 / (720 / 14.0f), 0.05);

  // The next launch opens the slot as it was saved: saving it again writes the same file.
  Launch second{dir, {}};
  second.run(pick + saveAgain, 40);
  EXPECT_EQ(test::slurp(dir / "0PotionData.json"), text);
}

// A prop dragged from its tool onto the map drops where the pointer lets go, in one gesture.
TEST(EditorSession, DragAPropFromTheToolBarOntoTheMap) {
  test::TempDir dir;
  Launch session{dir, {}};
  const std::string pick = session.newLevelInSlot0();
  const std::string openProps = session.click(15, "Tab_Props");
  session.run(pick + openProps, 30);
  const std::string drag = "30 drag " + session.middle("Prop_Crate") + " 640 300 20\n";
  const std::string save = session.click(100, "Save");
  session.run(pick + openProps + drag + save, 110);
  Json level = parseJson(test::slurp(dir / "0PotionData.json")).value();
  ASSERT_EQ(level.at("props").size(), 1u) << "one crate, dropped by the drag's release";
  EXPECT_EQ(level.at("props")[0].at("number"), 0);
  // The middle of the view is x 8 on a new level's map; the crate falls from there onto the ground.
  EXPECT_NEAR(level.at("props")[0].at("x").get<float>(), 8, 1.0);
}

}  // namespace
