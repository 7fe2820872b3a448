// Run start-up: settings on creation, budgets and backgrounds on start, the nitro tutorial's pause.
#include "RunFixture.h"

using namespace um;
using namespace um::test;

namespace {

class StartUp : public RunFixture {
 protected:
  // Returns the index of the active background, or -1 when none is active. A second active one
  // fails the test but does not stop the loop, and the last index found is returned.
  int activeBackground() {
    int found = -1;
    for (size_t i = 0; i < gc->backgrounds.size(); ++i) {
      if (gc->backgrounds[i]->activeSelf()) {
        EXPECT_EQ(found, -1) << "more than one background is active";
        found = static_cast<int>(i);
      }
    }
    return found;
  }
};

}  // namespace

TEST_F(StartUp, FreshInstallAfterTheFirstMenuVisit) {
  store.setInt("upgrades00", 1);  // the main menu's first-start default
  load();
  EXPECT_EQ(gc->upgrade, (std::array<int, 5>{1, 0, 0, 0, 0}));
  // gaz is one more than the level of upgrade 0: level 1 gives 2 here, and the intro's level 4
  // gives 5.
  EXPECT_FLOAT_EQ(gc->gaz, 2);
  EXPECT_FLOAT_EQ(gc->nitro, 0);
  EXPECT_FLOAT_EQ(gc->minus_nitro, 0);
  EXPECT_EQ(gc->ammo, 0);
  EXPECT_EQ(gc->property_car_value, 0);
  EXPECT_EQ(gc->total_score, 0);
  EXPECT_EQ(gc->days, 0);
  EXPECT_EQ(gc->score_multiply, 2);
  EXPECT_FALSE(gc->isPause) << "no nitro, so no nitro tutorial";
  EXPECT_FALSE(obj("nitro_tut").activeSelf());
  EXPECT_EQ(activeBackground(), 0);
  EXPECT_TRUE(gc->isVibrate);
  EXPECT_TRUE(gc->o_sound);
  EXPECT_TRUE(gc->o_music);
  EXPECT_FALSE(gc->o_blood);
  EXPECT_TRUE(gc->Slow_mo);
  EXPECT_TRUE(gc->isZoom);
}

TEST_F(StartUp, ReadsProgressAndTheDrivenCarsUpgrades) {
  store.setInt("total_score", 1234);
  store.setInt("days", 6);
  store.setInt("killed_zombies", 40);
  // The key is the word, the car and the upgrade, so "upgrades83" is upgrade 3 of car 8. It alone
  // gets level 3, so that a mix-up of the indices shows in the array below.
  for (int i = 0; i < 5; ++i) store.setInt("upgrades8" + std::to_string(i), i == 3 ? 3 : 1);
  store.setInt("upgrades00", 4);  // another car's level must not leak in
  load({.cur_car = 8});
  EXPECT_EQ(gc->upgrade, (std::array<int, 5>{1, 1, 1, 3, 1}));
  EXPECT_EQ(gc->total_score, 1234);
  EXPECT_EQ(gc->start_total_score, 1234);
  EXPECT_EQ(gc->days, 6);
  EXPECT_EQ(gc->killed_zombies, 40);
  EXPECT_EQ(gc->ammo, 150) << "car 8 with ammunition level 3";
  EXPECT_EQ(gc->property_car_value, 3);
  EXPECT_FLOAT_EQ(gc->start_x, 0);
  EXPECT_FLOAT_EQ(gc->_pos_fin, 100);
}

TEST_F(StartUp, AmmunitionByCarAndLevel) {
  // Upgrade 3 is ammunition: its first level gives car 0 ten rounds, while level 3 gives car 8 the
  // 150 checked above.
  store.setInt("upgrades03", 1);
  load({.cur_car = 0});
  EXPECT_EQ(gc->ammo, 10);
}

TEST_F(StartUp, TheIntroHasFixedUpgradesWhateverIsStored) {
  // Stores 3 everywhere, a level that the intro's fixed set does not contain, so any stored value
  // that got through would show.
  for (int i = 0; i < 5; ++i) store.setInt("upgrades0" + std::to_string(i), 3);
  load({.isIntro = true});
  EXPECT_EQ(gc->upgrade, (std::array<int, 5>{4, 0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(gc->gaz, 5);
  EXPECT_FLOAT_EQ(gc->nitro, 0);
  EXPECT_EQ(gc->ammo, 0);
}

TEST_F(StartUp, OneBackgroundByVariantCarAndLevel) {
  struct Case {
    const char* what;
    RunOptions run;
    int expected;
  };
  // In the story, cars 0 to 5 have a background of their own number and the later cars reuse 1 and
  // 2. Free ride goes by the level and ignores the car: level 7 gives 2, as car 7 does in the
  // story. A race has its own choice, where car 5 gets 0 instead of 5.
  const Case cases[] = {
      {"story car 0", {.cur_car = 0}, 0},
      {"story car 3", {.cur_car = 3}, 3},
      {"story car 5", {.cur_car = 5}, 5},
      {"story car 6", {.cur_car = 6}, 1},
      {"story car 7", {.cur_car = 7}, 2},
      {"story car 8", {.cur_car = 8}, 1},
      {"intro car 4", {.isIntro = true, .cur_car = 4}, 4},
      {"free ride level 7 with car 0", {.isFreeRide = true, .cur_car = 0, .free_level = 7}, 2},
      {"free ride level 4 with car 8", {.isFreeRide = true, .cur_car = 8, .free_level = 4}, 4},
      {"race car 0", {.isRace = true, .cur_car = 0}, 0},
      {"race car 1", {.isRace = true, .cur_car = 1}, 1},
      {"race car 5", {.isRace = true, .cur_car = 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.run);
    EXPECT_EQ(activeBackground(), c.expected);
  }
}

TEST_F(StartUp, TheEditorVariantEndsEarly) {
  store.setInt("upgrades21", 2);
  load({.isFreeRide = true, .isEditor = true, .cur_car = 2, .finishX = 80});
  // No background is active because start-up leaves before that step. The upgrades and the finish
  // are handled before it leaves, so nitro is 2 and _pos_fin is 80, but property_car_value keeps
  // its 0.
  EXPECT_EQ(activeBackground(), -1);
  EXPECT_FALSE(gc->isPause);
  EXPECT_FALSE(obj("nitro_tut").activeSelf()) << "the nitro tutorial is never shown in the editor";
  EXPECT_EQ(gc->property_car_value, 0);
  EXPECT_FLOAT_EQ(gc->_pos_fin, 80) << "the finish is found by its tag";
  EXPECT_FLOAT_EQ(gc->nitro, 2);
}

TEST_F(StartUp, NitroOnTheFirstRunPausesForTheTutorial) {
  // Upgrade 1 is nitro. With a level above zero and nothing stored in nitro_tut_save, start-up
  // opens the tutorial.
  store.setInt("upgrades01", 1);
  load();
  EXPECT_TRUE(gc->isPause);
  EXPECT_TRUE(obj("nitro_tut").activeSelf());
  // PauseGame and the start-up pause set a flag; the engine's time scale follows during a frame.
  frames(1);
  EXPECT_EQ(engine.time().timeScale, 0);
  double before = engine.time().gameTime;
  frames(30);
  // An exact comparison is right here: at scale 0 each frame adds nothing at all, so no rounding
  // can creep in.
  EXPECT_EQ(engine.time().gameTime, before) << "time stands still behind the tutorial";

  // The panel's controls.
  gc->PauseGame(false);
  // Closing the tutorial takes both calls: one lets time run again, the other stores that the
  // tutorial has been seen.
  gc->SaveTutNitro();
  // One frame to bring back the scale and another for game time to move on with it.
  frames(2);
  EXPECT_EQ(engine.time().timeScale, 1);
  EXPECT_GT(engine.time().gameTime, before);
  EXPECT_EQ(store.getInt("nitro_tut_save"), 1);
}

TEST_F(StartUp, NitroTutorialMissingEndsStartUpWithoutPausing) {
  // Nitro at level 1 would normally bring up the tutorial and its pause, so only the absent panel
  // can prevent it here.
  store.setInt("upgrades41", 1);
  load({.cur_car = 4, .withNitroTut = false});
  EXPECT_FALSE(gc->isPause);
  EXPECT_EQ(gc->property_car_value, 3) << "a scene without the tutorial panel still sets the burn class";
}

// Each setting is stored as the opposite of its default, so one that was not read would show up.
TEST_F(StartUp, SettingsAreReadOnCreation) {
  store.setInt("o_blood", 1);
  store.setInt("o_vibrate", 0);
  store.setInt("Slow-mo", 0);
  store.setInt("o_sound", 0);
  store.setInt("o_music", 0);
  store.setInt("Zoom", 0);
  load();
  EXPECT_TRUE(gc->o_blood);
  EXPECT_FALSE(gc->isVibrate);
  EXPECT_FALSE(gc->Slow_mo);
  EXPECT_FALSE(gc->o_sound);
  EXPECT_FALSE(gc->o_music);
  EXPECT_FALSE(gc->isZoom);
}

TEST_F(StartUp, TheCarAndTheFlagRegisterThemselves) {
  load();
  EXPECT_EQ(gc->_car.get(), &car->gameObject()) << "the car registered itself";
  EXPECT_EQ(gc->_finish.get(), &obj("finish")) << "the finish flag registered itself";
}
