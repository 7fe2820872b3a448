// The custom-level scene as the editor's test run opens it: the slot's level file built into the
// track (terrain, finish, props, bridges, look), the car stood over the start point, and the base
// track when the slot has no usable file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "content/scenes/CustomLevelScene.h"
#include "editor/BridgeEditor.h"
#include "editor/PotionDataFile.h"
#include "editor/TestLevel.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SplineShape.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

// Nine points in the editor's layout: corner, shoulder, start, hills, finish, shoulder, corner.
PotionData level() {
  // The tests read this layout by index: point 2, (0, 2), is the start and the third from the end,
  // 9 - 3 = 6 or (160, 3), is the finish. Adding or dropping a point moves the finish with it.
  PotionData d;
  d.point = {{-20, -12}, {-15, 2}, {0, 2}, {30, 6}, {70, 1}, {110, 5}, {160, 3}, {200, 3}, {200, -12}};
  // Kept equal to the number of points, because the build test loops up to this value while
  // indexing the point list.
  d.value = static_cast<int>(d.point.size());
  // The first prop is checked by its x of 40 and rotation of 30. The second is the bridge, and the
  // single entry in the bridge list holds the offsets of its two markers.
  d.props = {{0, 40, 10, 30}, {4, 90, 6, 0}};
  d.bridges = {{-5, 0.5f, 5, -0.5f}};
  d.bg = 2;
  d.ground = 1;
  return d;
}

class CustomLevel : public ::testing::Test {
 protected:
  CustomLevel() {
    // Opened before anything is provided, since the engine is given a pointer to the folder inside
    // the optional. Assigning the optional anew later would pull the folder away from under the
    // engine.
    folder = DataFolder::open(dir.path()).value();
    engine.provide<PreferenceStore>(&store);
    engine.provide<DataFolder>(&*folder);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    engine.emplaceSystem<ui::UiSystem>(engine);
    registerContent(engine, library);
  }

  void save(int slot, const PotionData& d) { ASSERT_TRUE(PotionDataFile::save(*folder, slot, d)); }

  TestLevel& open(int slot) {
    // The scene takes no argument: the slot reaches it through this preference, so it has to be
    // written before the load.
    store.setInt("editor_cur_level", slot);
    // EXPECT and not ASSERT, because a fatal assertion can't return from a function that has a
    // result.
    EXPECT_TRUE(engine.loadSceneNow(6));
    engine.frame(1.0f / 60.0f);
    return *engine.findObjectOfType<TestLevel>();
  }

  Vec2 car() { return GameController::instance->_car->transform().position().xy(); }

  // Members are destroyed in reverse order, so the engine, declared last, goes first, while the
  // store, folder and library it was given still exist, and the temporary directory goes last.
  test::TempDir dir;
  std::optional<DataFolder> folder;
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  Engine engine{0};
};

TEST_F(CustomLevel, BuildsTheSavedLevelAndStandsTheCarOverItsStart) {
  PotionData d = level();
  save(3, d);
  TestLevel& tl = open(3);
  ASSERT_EQ(engine.activeSceneName(), "CustomLevel");
  ASSERT_EQ(tl.spline->getPointCount(), d.value);
  for (int i = 0; i < d.value; ++i) {
    // Compared exactly: the coordinates must come through the save, the load and the spline
    // unchanged.
    EXPECT_EQ(tl.spline->getPosition(i).x, d.point[i].x) << i;
    EXPECT_EQ(tl.spline->getPosition(i).y, d.point[i].y) << i;
  }
  EXPECT_EQ(engine.findWithTag("Finish")->transform().position().xy(), (Vec2{160, 3}));
  EXPECT_FLOAT_EQ(GameController::instance->_pos_fin, 160);
  EXPECT_NEAR(car().x, 0, 0.05f);
  // The start point's height of 2 plus a drop of 2.5 puts the car at 4.5.
  EXPECT_NEAR(car().y, 2 + 2.5f, 0.05f);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_EQ(tl.cur_bg, 2);
  EXPECT_EQ(tl.cur_ground, 1);
  EXPECT_TRUE(tl.BG.at(2)->activeSelf());
  EXPECT_FALSE(tl.BG.at(0)->activeSelf());

  ASSERT_EQ(tl.props_list.size(), 2u);
  // The built list keeps the file's order, so index 0 is the plain prop and index 1 the bridge.
  SceneObject& crate = *tl.props_list[0];
  EXPECT_NEAR(crate.transform().position().x, 40, 0.05f);
  EXPECT_NEAR(crate.transform().rotation(), 30, 0.5f);
  auto* bridge = tl.props_list[1]->getComponentInChildren<BridgeEditor>(true);
  ASSERT_NE(bridge, nullptr);
  for (int k = 0; k < 2; ++k) {
    SceneObject& m = *bridge->markers[k];
    // The markers are editing handles: hidden in the run, yet still placed at the x offsets from
    // the file, -5 and 5.
    EXPECT_FALSE(m.activeSelf()) << k;
    EXPECT_EQ(m.transform().localPosition().x, k == 0 ? -5 : 5) << k;
  }
}

// Whatever the slot holds, the run gets a road to drive: the base track, or the level with a look
// the scene has.
TEST_F(CustomLevel, FallsBackWhereTheFileCannotBePlayed) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    // The base track has nine points as well, so the same count holds for the fallback and for the
    // level that keeps its own points.
    size_t points;     // of the built terrain
    int bg, ground;
  };
  PotionData twoPoints;
  // Too short to hold a start and a finish: the finish index would be 2 - 3 = -1.
  twoPoints.point = {{0, 0}, {50, 0}};
  twoPoints.value = 2;
  PotionData badLook = level();
  badLook.bg = 99;
  badLook.ground = -1;
  const Case cases[] = {
      {"no file", "", 9, 0, 0},
      {"two points", PotionDataFile::toText(twoPoints).value(), 9, 0, 0},
      {"not json", "{\"value\": 3, \"point\": [", 9, 0, 0},
      {"unknown look", PotionDataFile::toText(badLook).value(), 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // The error code overload doesn't throw, and clearing the slot first keeps one case's file
    // from reaching the next.
    std::filesystem::remove(dir / "1PotionData.json", ec);
    if (!c.text.empty()) test::spit(dir / "1PotionData.json", c.text);
    TestLevel& tl = open(1);
    ASSERT_EQ(tl.spline->getPointCount(), static_cast<int>(c.points));
    EXPECT_EQ(tl.cur_bg, c.bg);
    EXPECT_EQ(tl.cur_ground, c.ground);
    // Read from the built spline instead of fixed numbers, so one check serves both the base track
    // and the saved level.
    Vec3 start = tl.spline->getPosition(2);
    EXPECT_NEAR(car().x, start.x, 0.05f);
    EXPECT_NEAR(car().y, start.y + 2.5f, 0.05f);
    Vec3 fin = tl.spline->getPosition(tl.spline->getPointCount() - 3);
    EXPECT_EQ(engine.findWithTag("Finish")->transform().position().x, fin.x);
    if (!c.text.empty()) {
      EXPECT_EQ(test::slurp(dir / "1PotionData.json"), c.text) << "a bad file stays as it was";
    }
  }
}

}  // namespace
}  // namespace um
