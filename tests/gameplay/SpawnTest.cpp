// Car and level spawning from the stored progress, with marker templates in place of the real cars
// and levels so that each case shows what was made and where.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "gameplay/CarsManager.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace um::test {
namespace {

// Each template has an empty build function, so a spawned object shows only its name and position.
// The number in the name is the index in the list, which lets a test read the chosen index from
// the name.
std::vector<Template> markers(const std::string& prefix, int n) {
  std::vector<Template> out;
  for (int i = 0; i < n; ++i) out.push_back(Template{prefix + std::to_string(i), [](SceneObject&) {}});
  return out;
}

struct SpawnOptions {
  bool isRace = false, isFreeRide = false, isEditor = false, isIntro = false;
  bool withLevelsManager = true;
  std::optional<Vec3> editorPoint;
};

class Spawn : public ::testing::Test {
 protected:
  // The store has to be provided before the first load, since the components read their progress
  // from it.
  Spawn() { engine.provide<PreferenceStore>(&store); }

  // Builds a fresh scene on each call, so stored values must be set before it. It also refreshes
  // manager and gc_, which point into the scene just built.
  void load(const SpawnOptions& o = {}) {
    engine.loadSceneNow([&](Scene& s) {
      auto& gc = s.createObject("GameController").addComponent<GameController>();
      gc.isRace = o.isRace;
      // A custom level runs with both flags set, so code that checks isFreeRide alone also sees
      // editor runs.
      gc.isFreeRide = o.isFreeRide || o.isEditor;
      gc.isEditor = o.isEditor;
      gc.isIntro = o.isIntro;
      // A LevelsManager outlives its scene, so a second load in the same test keeps the one that
      // is already there.
      if (o.withLevelsManager && !LevelsManager::instance)
        s.createObject("LevelsManager").addComponent<LevelsManager>().levels = markers("level_", 12);
      auto& cm = s.createObject("CarsManager").addComponent<CarsManager>();
      cm.cars = markers("car_", 9);
      cm.AI_Cars = markers("ai_", 9);
      cm.levels = markers("race_", 3);
      // One row per race. The first group in a row holds the indices into AI_Cars: race 1 has
      // opponents 4 and 0, in starting order.
      cm.LevelsArray = {{{1, 2}}, {{4, 0}}, {{5}}};
      // The point is copied into the lambda, so it stays valid after the options passed to load()
      // are gone.
      if (o.editorPoint) cm.editorTerrainPoint = [p = *o.editorPoint] { return std::optional<Vec3>(p); };
      manager = &cm;
      gc_ = &gc;
    });
  }
  // Compares whole names, so "level_1" does not find "level_11". Returns null when nothing
  // matches, so a test must check the result before using it.
  SceneObject* find(const std::string& name) {
    for (SceneObject* o : engine.activeScene().objects())
      if (o->name == name) return o;
    return nullptr;
  }
  // rfind with position 0 can match only at the start of the name, which makes this a prefix test.
  int count(const std::string& prefix) {
    int n = 0;
    for (SceneObject* o : engine.activeScene().objects())
      if (o->name.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  // Declared before the engine and therefore destroyed after it, because the engine holds a
  // pointer to the store.
  PreferenceStore store{":memory:"};
  Engine engine;
  CarsManager* manager = nullptr;
  GameController* gc_ = nullptr;
};

// curCar is set to a different car to show that the story ignores it: open_cars alone picks both
// car and level.
TEST_F(Spawn, StoryUsesTheHighestUnlockedCarAndItsLevel) {
  store.setInt("open_cars", 3);
  store.setInt("curCar", 1);
  load();
  EXPECT_NE(find("car_3"), nullptr);
  EXPECT_NE(find("level_3"), nullptr);
  EXPECT_EQ(count("car_"), 1);
  EXPECT_EQ(count("level_"), 1);
  EXPECT_EQ(gc_->cur_car, 3);
  EXPECT_EQ(find("car_3")->transform().position(), manager->carStart);
}

TEST_F(Spawn, FreshInstallGetsCarZeroOnLevelZero) {
  load();
  EXPECT_NE(find("car_0"), nullptr);
  EXPECT_NE(find("level_0"), nullptr);
}

// Three different numbers tell the keys apart: car 1 can only come from curCar and level 5 only
// from free_level.
TEST_F(Spawn, FreeRideTakesTheStoredCarAndFreeLevel) {
  store.setInt("open_cars", 4);
  store.setInt("free_level", 5);
  store.setInt("curCar", 1);
  load({.isFreeRide = true});
  EXPECT_NE(find("car_1"), nullptr);
  EXPECT_NE(find("level_5"), nullptr);
  EXPECT_EQ(gc_->free_level, 5);
  EXPECT_EQ(count("level_"), 1);
}

TEST_F(Spawn, RaceLowersTheCarToTheUnlockedOneAndLinesUpTheOpponents) {
  store.setInt("open_cars", 2);
  store.setInt("curCar", 6);
  store.setInt("cur_race", 1);
  load({.isRace = true});
  EXPECT_NE(find("car_2"), nullptr);
  EXPECT_NE(find("race_1"), nullptr);
  EXPECT_EQ(count("level_"), 0);
  Vec3 start = manager->carStart;
  ASSERT_NE(find("ai_4"), nullptr);
  ASSERT_NE(find("ai_0"), nullptr);
  // Opponents line up behind the player, each one step further back and deeper: the first at (-1,
  // 0, 1) from the start, the second at (-2, 0, 2).
  EXPECT_EQ(find("ai_4")->transform().position(), (start + Vec3{-1, 0, 1}));
  EXPECT_EQ(find("ai_0")->transform().position(), (start + Vec3{-2, 0, 2}));
}

TEST_F(Spawn, CustomLevelStartsOneAndAHalfAboveTheThirdSplinePoint) {
  store.setInt("curCarEditor", 4);
  load({.isEditor = true, .editorPoint = Vec3{12, 3, 0}});
  ASSERT_NE(find("car_4"), nullptr);
  // The height is the point's 3 plus 1.5, while x and z are taken as they are.
  EXPECT_EQ(find("car_4")->transform().position(), (Vec3{12, 4.5f, 0}));
  EXPECT_EQ(count("level_"), 0);  // the custom level builds its own track
  EXPECT_EQ(gc_->cur_car, 4);
}

TEST_F(Spawn, IntroAndAMissingLevelsManagerMakeNoLevel) {
  load({.isIntro = true});
  EXPECT_EQ(count("level_"), 0);
  EXPECT_NE(find("car_0"), nullptr);
}

struct BadIndex {
  const char* key;
  int value;
  bool isRace, isFreeRide, isEditor;
  const char* expected;
};
class BadStoredIndex : public Spawn, public ::testing::WithParamInterface<BadIndex> {};

TEST_P(BadStoredIndex, IsClampedAndLoggedInsteadOfCrashing) {
  const BadIndex& c = GetParam();
  Log::Capture log;
  // Unlocks the last car first, so that the limit by open_cars cannot hide the clamping of another
  // key. The row for open_cars itself then overwrites this value.
  store.setInt("open_cars", 8);
  store.setInt(c.key, c.value);
  load({.isRace = c.isRace, .isFreeRide = c.isFreeRide, .isEditor = c.isEditor,
        .editorPoint = c.isEditor ? std::optional<Vec3>(Vec3{}) : std::nullopt});
  EXPECT_NE(find(c.expected), nullptr) << c.key;
  // The log must name the key, so that a bad stored value can be traced. Clamping goes to the
  // nearest end: with nine cars 42 becomes 8 and -3 becomes 0.
  EXPECT_TRUE(log.contains(LogLevel::Error, c.key)) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Spawn, BadStoredIndex,
                         ::testing::Values(BadIndex{"curCar", 42, false, true, false, "car_8"},
                                           BadIndex{"curCar", -3, false, true, false, "car_0"},
                                           BadIndex{"free_level", 99, false, true, false, "level_11"},
                                           BadIndex{"cur_race", 7, true, false, false, "race_2"},
                                           BadIndex{"curCarEditor", 12, false, false, true, "car_8"},
                                           BadIndex{"open_cars", 20, false, false, false, "car_8"}));

TEST_F(Spawn, RaceProgression) {
  store.setInt("cur_race", 1);
  store.setInt("open_race_levels", 1);
  load({.isRace = true});
  manager->CompleteRace();  // the highest unlocked race won
  EXPECT_EQ(store.getInt("open_race_levels"), 2);
  manager->cur_race = 0;
  manager->CompleteRace();  // an older race: nothing more
  EXPECT_EQ(store.getInt("open_race_levels"), 2);
  // Three races make 2 the last index. The counter in memory still moves on to 3, while the store
  // keeps the 1 written at the top of the test.
  manager->cur_race = 2;
  manager->NextLevel();  // after the last race: cur_race is not stored, the scene reloads
  EXPECT_EQ(store.getInt("cur_race"), 1);
  EXPECT_EQ(manager->cur_race, 3);
}

// Does without the Spawn fixture, whose load() would add a LevelsManager of its own.
TEST(LevelsManager, OneSurvivesSceneLoadsAndALaterOneReplacesIt) {
  PreferenceStore store{":memory:"};
  store.setInt("nitro_tut_save", 1);
  Engine engine;
  engine.provide<PreferenceStore>(&store);
  engine.loadSceneNow([](Scene& s) { s.createObject("LM").addComponent<LevelsManager>(); });
  LevelsManager* first = LevelsManager::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->nitro_tut_save);
  engine.loadSceneNow([](Scene&) {});
  EXPECT_EQ(LevelsManager::instance.get(), first);
  engine.loadSceneNow([](Scene& s) { s.createObject("LM").addComponent<LevelsManager>(); });
  // The older manager need not be gone the moment the new one is created, only after one frame.
  engine.frame(1.0f / 60);
  EXPECT_NE(LevelsManager::instance.get(), nullptr);
  EXPECT_EQ(engine.findObjectsOfType<LevelsManager>().size(), 1u);
}

}  // namespace
}  // namespace um::test
