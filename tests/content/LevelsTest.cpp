// The level files and their loader, and the car templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <set>

#include "content/TemplateLibrary.h"
#include "content/cars/CarDesigns.h"
#include "content/cars/CarTemplates.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/Levels.h"
#include "gameplay/Finish.h"
#include "gameplay/MonsterChassis.h"
#include "gameplay/Rampa.h"
#include "gameplay/Terrain2D.h"
#include "gameplay/TriggerLoad.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/storage/Files.h"
#include "TestPaths.h"

namespace um::test {
namespace {

namespace fs = std::filesystem;

TEST(LevelFiles, EveryLevelLoadsAndTheStoryGrowsLongerAndHarder) {
  // Starting at 0 also demands a finish beyond x 0 from the first story level.
  float lastLength = 0;
  for (int i = 0; i < kStoryLevelCount; ++i) {
    auto level = readLevelFile(levelsFolder() / ("story_" + std::to_string(i) + ".json"));
    // Fatal, because the lines below dereference the level. The error is read only when the check
    // fails, as the streamed message is not evaluated otherwise.
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_GT(level->finish, lastLength) << "story level " << i << " must be longer than the one before";
    lastLength = level->finish;
    EXPECT_FALSE(level->sections.empty()) << i;
    // Heights grow upwards, so the kill height has to lie below the lowest ground edge.
    EXPECT_LT(level->killzone, level->bottom);
    EXPECT_NEAR(level->groundHeightAt(0), 0, 1e-4f) << "the cars start on flat ground at y 0";
  }
  for (const char* prefix : {"free_", "race_"})
    for (int i = 0; i < 3; ++i) {
      // These levels only have to load; unlike the story levels they have no order of length to
      // keep.
      auto level = readLevelFile(levelsFolder() / (prefix + std::to_string(i) + ".json"));
      EXPECT_TRUE(level.ok()) << prefix << i << ": " << level.error();
    }
}

// One faulty file. The name becomes both the file name and the test name, so it must be unique and
// made of letters, digits and underscores; the error is a fragment the message must contain, not
// the whole text.
struct BadLevel {
  const char* name;
  std::string text;
  const char* error;
};
class BadLevelFile : public ::testing::TestWithParam<BadLevel> {};

TEST_P(BadLevelFile, GivesAClearErrorAndLeavesTheFileAlone) {
  const BadLevel& c = GetParam();
  fs::path dir = fs::path(UM_BINARY_DIR) / "bad_levels";
  fs::create_directories(dir);
  fs::path file = dir / (std::string(c.name) + ".json");
  // Written to disk first so that the case goes through the same file reader as a real level.
  ASSERT_TRUE(writeFileAtomic(file, c.text).ok());
  auto level = readLevelFile(file);
  ASSERT_FALSE(level.ok()) << c.name;
  EXPECT_NE(level.error().find(c.error), std::string::npos) << c.name << ": " << level.error();
  // The loader must only read: the text is compared in full after the failed load.
  EXPECT_EQ(*readTextFile(file), c.text);
}

// Each case breaks one rule, and the fragment shows which check caught it. In "backwards" x runs
// 0, 5, 3, so the last step goes back; in "finish_off" the finish at 50 lies past ground that ends
// at 5. Ramp length has two limits: 1e6 already falls outside the world box, while 5000 passes
// that and is stopped by the range of 0.2 to 50. "not_json" expects the folder's name, so a parse
// error has to say where the file is.
INSTANTIATE_TEST_SUITE_P(
    Levels, BadLevelFile,
    ::testing::Values(BadLevel{"not_json", "{ ground: ", "bad_levels"},
                      BadLevel{"no_ground", R"({"finish": 10})", "ground"},
                      BadLevel{"one_point", R"({"ground": [[[0, 0]]], "finish": 1})", "two points"},
                      BadLevel{"backwards", R"({"ground": [[[0, 0], [5, 0], [3, 1]]], "finish": 4})", "increase"},
                      BadLevel{"not_a_point", R"({"ground": [[[0, 0], [5]]], "finish": 4})", "[x, y]"},
                      BadLevel{"finish_off", R"({"ground": [[[0, 0], [5, 0]]], "finish": 50})", "finish"},
                      BadLevel{"bad_ramp", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "ramps": [{"x": 5, "height": -1}]})", "ramps[0]"},
                      BadLevel{"nameless", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "placements": [{"x": 3}]})", "template"},
                      // Hostile files: finite but absurd geometry never reaches Box2D.
                      BadLevel{"far_point", R"({"ground": [[[0, 0], [1e30, 0]]], "finish": 4})", "outside the world box"},
                      BadLevel{"high_point", R"({"ground": [[[0, 0], [50, 1e6]]], "finish": 4})", "outside the world box"},
                      BadLevel{"close_points", R"({"ground": [[[0, 0], [0.001, 0], [50, 0]]], "finish": 40})", "closer than"},
                      BadLevel{"long_ramp", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "ramps": [{"x": 5, "length": 1e6}]})", "ramps[0].length lies outside"},
                      BadLevel{"long_ramp_in_the_box", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "ramps": [{"x": 5, "length": 5000}]})", "length of 0.2 to 50"},
                      BadLevel{"thin_ramp", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "ramps": [{"x": 5, "height": 1e-7}]})", "length of 0.2 to 50"},
                      BadLevel{"far_ramp", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "ramps": [{"x": -1e20}]})", "ramps[0].x lies outside"},
                      BadLevel{"huge_style", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "ground_style": 1e30})", "ground_style lies outside"},
                      BadLevel{"deep_bottom", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "bottom": -1e30})", "bottom lies outside"},
                      BadLevel{"spinning_prop", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "placements": [{"template": "crate", "x": 3, "rotation": 1e30}]})", "rotation lies outside"},
                      BadLevel{"far_prop", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "placements": [{"template": "crate", "x": 3, "y": 1e9}]})", "y lies outside"},
                      BadLevel{"overflow", R"({"ground": [[[0, 0], [1e500, 0]]], "finish": 4})", "number overflow"},
                      BadLevel{"nested", "{\"ground\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper"},
                      BadLevel{"long_template_name", R"({"ground": [[[0, 0], [50, 0]]], "finish": 40, "placements": [{"template": ")" + std::string(5000, 't') + R"(", "x": 3}]})", "template is longer than 256 bytes"},
                      BadLevel{"ground_of_wrong_type", R"({"ground": "flat", "finish": 4})", "at least one ground piece"},
                      BadLevel{"point_of_wrong_type", R"({"ground": [[[0, "0"], [50, 0]]], "finish": 4})", "[x, y]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A level that places itself, directly or through another level, is built once and refused there.
TEST(LevelBuilder, ALevelThatPlacesItselfIsRefusedNotRecursed) {
  LevelData self;
  self.name = "self";
  self.ground = {{{-10, 0}, {60, 0}}};
  self.finish = 50;
  // Copied before any placement is set, so the three differ only in what they place. All keep the
  // name "self", which means the name in the expected error comes from the template and not from
  // the level data.
  LevelData a = self, b = self;
  self.placements = {{"level_self", 5, 0, true, 0}};
  // The indirect loop: a places b, and b places a again.
  a.placements = {{"level_b", 5, 0, true, 0}};
  b.placements = {{"level_a", 5, 0, true, 0}};
  for (const char* start : {"level_self", "level_a"}) {
    SCOPED_TRACE(start);
    TemplateLibrary library;
    // Level a is made before level b is in the library, so a placement's name can only be resolved
    // when the level is built, not when its template is made.
    library.add(makeLevelTemplate(self, &library, "level_self"));
    library.add(makeLevelTemplate(a, &library, "level_a"));
    library.add(makeLevelTemplate(b, &library, "level_b"));
    Engine engine;
    PhysicsWorld::of(engine);
    // Has to exist before the scene is loaded, as the refusal is logged during the build.
    Log::Capture log;
    engine.loadSceneNow([&](Scene& s) { s.instantiate(*library.find(start)); });
    engine.frame(0.02f);
    EXPECT_TRUE(log.contains(LogLevel::Error, std::string("\"") + start + "\" places itself"));
    int finishes = 0;
    for (SceneObject* o : engine.activeScene().objects()) finishes += o->tag == "Finish";
    // Every level that gets built leaves one finish. Starting from level_self, the inner copy is
    // refused and 1 remains; starting from level_a, both a and b are built and the second a is
    // refused, which gives 2.
    EXPECT_EQ(finishes, std::string(start) == "level_self" ? 1 : 2);
  }
}

// A missing file is reported at launch; a file that is there is parsed when its level is first
// built, so a fault inside it is reported then, once. Either way a flat track stands in and the
// indices stay.
TEST(Levels, ABrokenFileIsReplacedByAFlatTrackSoIndicesStay) {
  // The two ways a file can be unusable, which differ in when the fault is noticed.
  struct Case {
    const char* name;
    bool remove;  // else written with garbage
    bool reportedAtLaunch;
  };
  for (const Case& c : {Case{"missing", true, true}, Case{"garbage", false, false}}) {
    SCOPED_TRACE(c.name);
    fs::path dir = fs::path(UM_BINARY_DIR) / (std::string("broken_levels_") + c.name);
    // Clears what an earlier run left, because copying a file onto an existing one throws.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The other level files are copied intact, so story_2 is the single fault in the folder.
    for (const auto& e : fs::directory_iterator(levelsFolder())) fs::copy_file(e.path(), dir / e.path().filename());
    if (c.remove)
      fs::remove(dir / "story_2.json");
    else
      ASSERT_TRUE(writeFileAtomic(dir / "story_2.json", std::string("not a level")).ok());
    // Spans the launch and both builds below, so the final count covers reports from either
    // moment.
    Log::Capture log;
    TemplateLibrary library;
    addLevelTemplates(library, dir);
    // For garbage this must be false: the file exists, so nothing is known to be wrong until the
    // level is built.
    EXPECT_EQ(log.contains(LogLevel::Error, "level_story_2"), c.reportedAtLaunch);
    auto levels = levelsManagerLevels(library);
    // The list keeps its full length with the story levels in front, so index 2 still means
    // story_2 and the levels after it don't shift.
    ASSERT_EQ(levels.size(), static_cast<size_t>(kStoryLevelCount + kFreeLevelCount));
    EXPECT_EQ(levels[2].name, "level_story_2");
    ASSERT_TRUE(static_cast<bool>(levels[2]));
    EXPECT_EQ(raceLevels(library).size(), static_cast<size_t>(kRaceLevelCount));

    for (int run = 0; run < 2; ++run) {
      Engine engine;
      PhysicsWorld::of(engine);
      engine.loadSceneNow([&](Scene& s) { s.instantiate(levels[2]); });
      engine.frame(0.02f);
      SceneObject* finish = engine.activeScene().findWithTag("Finish");
      ASSERT_NE(finish, nullptr);
      EXPECT_FLOAT_EQ(finish->transform().position().x, 150);
    }
    int reports = 0;
    for (const auto& line : log.lines()) reports += line.level == LogLevel::Error && line.text.find("level_story_2") != std::string::npos;
    // One report in total for both cases: the missing file's comes at launch and isn't repeated by
    // the builds, the garbage file's comes at the first build and isn't repeated by the second.
    EXPECT_EQ(reports, 1);
  }
}

TEST(LevelBuilder, PlacesNamedTemplatesAndSkipsUnknownNames) {
  LevelData level;
  level.name = "test";
  // Two pieces with a gap from x 30 to 40. The first climbs from 0 at x -10 to 2 at x 10, a slope
  // of 0.1, so at x 5 the ground is 15 * 0.1 = 1.5 high.
  level.ground = {{{-10, 0}, {10, 2}, {30, 0}}, {{40, 0}, {80, 0}}};
  level.finish = 70;
  level.ramps = {{20, 5, 1.5f}};
  // The flag before the rotation chooses how y is read: true counts it from the ground below,
  // false takes it as the height itself, so the prop at x 50 ends up at 7 although the ground
  // there is 0.
  level.placements = {{"prop", 5, 0, true, 0}, {"no_such_thing", 6, 0, true, 0}, {"prop", 50, 7, false, 0}};
  level.sections = {{45, {{"prop", 60, 0, true, 0}}}};
  TemplateLibrary library;
  // The build function is empty, so the prop is a bare named object and nothing but its placement
  // decides where it is.
  library.add(Template{"prop", [](SceneObject&) {}});
  Engine engine;
  PhysicsWorld::of(engine);
  Log::Capture log;
  engine.loadSceneNow([&](Scene& s) { s.instantiate(makeLevelTemplate(level, &library, "level_test")); });
  engine.frame(0.02f);
  EXPECT_TRUE(log.contains(LogLevel::Error, "no_such_thing"));
  std::vector<SceneObject*> props;
  for (SceneObject* o : engine.activeScene().objects())
    if (o->name == "prop") props.push_back(o);
  // Two placed directly and one from the section; the unknown name adds none and doesn't stop the
  // placements after it. The section's prop is counted although it is inactive.
  ASSERT_EQ(props.size(), 3u);
  // Finds a prop by x and not by list position, so the test doesn't depend on the order of
  // building. On a miss it records a failure and returns the first prop, which exists because the
  // size was asserted above.
  auto at = [&](float x) -> SceneObject& {
    for (SceneObject* p : props)
      if (std::fabs(p->transform().position().x - x) < 1e-3f) return *p;
    ADD_FAILURE() << "no prop at x " << x;
    return *props.front();
  };
  EXPECT_NEAR(at(5).transform().position().y, 1.55f, 1e-3f);  // stands on the slope: 1.5 at x 5
  EXPECT_NEAR(at(50).transform().position().y, 7.0f, 1e-4f);
  EXPECT_FALSE(at(60).activeInHierarchy());  // in a section, until the car gets there
  EXPECT_NE(engine.activeScene().findObjectOfType<Terrain2D>(), nullptr);
  EXPECT_NE(engine.activeScene().findObjectOfType<Rampa>(), nullptr);
  EXPECT_NE(engine.activeScene().findObjectOfType<TriggerLoad>(), nullptr);
  SceneObject* finish = engine.activeScene().findWithTag("Finish");
  ASSERT_NE(finish, nullptr);
  EXPECT_NE(finish->getComponent<Finish>(), nullptr);
  EXPECT_FLOAT_EQ(finish->transform().position().x, 70);
}

TEST(CarTemplates, NineDistinctCarsFromHatchbackToTank) {
  const auto& designs = carDesigns();
  // Fatal, since indices 0 and 8 are read below.
  ASSERT_EQ(designs.size(), 9u);
  std::set<std::string> names;
  // A set drops duplicates, so nine entries left means no two designs share a name.
  for (const auto& s : designs) names.insert(s.name);
  EXPECT_EQ(names.size(), 9u);
  EXPECT_LT(designs[0].chassisMass, designs[8].chassisMass);
  EXPECT_TRUE(designs[8].isTank);
  EXPECT_GT(designs[8].wheelX.size(), 2u);
  int monsters = 0;
  for (const auto& s : designs) monsters += s.isMonster;
  EXPECT_EQ(monsters, 1);

  TemplateLibrary library;
  addCarTemplates(library);
  Engine engine;
  PhysicsWorld::of(engine);
  for (int i = 0; i < 9; ++i)
    for (bool ai : {false, true}) {
      // Each design has two templates, such as car_3 for the player and car_ai_3 for a rival,
      // which makes 18 loads in all. The lookup below takes the first car it finds, so a load has
      // to replace the previous car.
      engine.loadSceneNow([&](Scene& s) { s.instantiate(*library.find((ai ? "car_ai_" : "car_") + std::to_string(i))); });
      auto* car = engine.activeScene().findObjectOfType<carController>();
      ASSERT_NE(car, nullptr) << i;
      EXPECT_EQ(car->num_car, i);
      EXPECT_EQ(car->isAI, ai);
      EXPECT_EQ(car->gameObject().tag, "Player");
      EXPECT_EQ(car->gameObject().layer, 8);
      // The references other code reaches the car's parts through must be wired by the template
      // itself.
      EXPECT_NE(car->frontwheel.get(), nullptr);
      EXPECT_NE(car->backwheel.get(), nullptr);
      EXPECT_NE(car->player.get(), nullptr);
      EXPECT_NE(car->go_nitro.get(), nullptr);
      EXPECT_EQ(car->isTank, i == 8);
      // One joint for each wheel position in the design, so a tank with more than two wheels gets
      // more than two joints.
      EXPECT_EQ(car->gameObject().getComponents<WheelJoint2D>().size(), designs[static_cast<size_t>(i)].wheelX.size());
      // Checked both ways: the monster design must have this component and the other cars must
      // not.
      EXPECT_EQ(engine.activeScene().findObjectOfType<MonsterChassis>() != nullptr, designs[static_cast<size_t>(i)].isMonster);
    }
}

}  // namespace
}  // namespace um::test
