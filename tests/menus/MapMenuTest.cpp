// The level map and the mode choice of the garage, each in a small scene with the garage manager:
// the map's markers, icons, texts and pin for the stored progress, its progress animation after a
// win, the mode buttons with their locks, and the race panel's numbered buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/ButtonMode.h"
#include "menus/MainMenuManager.h"
#include "menus/MapMenuController.h"
#include "menus/RaceMenu.h"
#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace um::test {
namespace {

// load() hands kPassed and kCurrent to the map as color1 and color2. Markers beyond the current
// level are expected in white, so three states can be told apart.
constexpr Color kPassed = Color::rgb8(90, 200, 70);
constexpr Color kCurrent = Color::rgb8(255, 190, 40);
constexpr Color kLater = Color::rgb8(60, 60, 60);  // the look the scene gives icons not reached
// Fills that reach the markers; from 0.27 to 0.83 a float blend at factor 1 lands beside 0.83.
constexpr float kFills[9] = {0.0f, 0.13f, 0.27f, 0.83f, 0.85f, 0.88f, 0.9f, 0.95f, 1.0f};

class MapScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  MapScene() { engine.provide<PreferenceStore>(&store); }

  // Builds a new scene with nine markers, nine icons, the track, the pin and the texts, then runs
  // one frame so the map takes up the stored progress. Store values must be set before the call,
  // and map points into the newest scene.
  void load(bool animate = false) {
    engine.loadSceneNow([this, animate](Scene& s) {
      s.createObject("MainMenuManager").addComponent<MainMenuManager>();
      auto& mapObj = s.createObject("Map");
      mapObj.addComponent<ui::RectTransform>();
      map = &mapObj.addComponent<MapMenuController>();
      map->color1 = kPassed;
      map->color2 = kCurrent;
      map->isAnimTrack = animate;
      for (int i = 0; i < 9; ++i) {
        auto& m = s.createObject("marker" + std::to_string(i), &mapObj);
        // Marker i sits at x = 100 * i, so a pin position reads as a level: 250 is half way
        // between markers 2 and 3.
        m.addComponent<ui::RectTransform>().anchoredPosition = {100.0f * static_cast<float>(i), 10.0f * static_cast<float>(i)};
        map->markers.emplace_back(&m.addComponent<ui::Image>());
        map->fill_amount_track.push_back(kFills[i]);
        auto& icon = s.createObject("icon" + std::to_string(i), &mapObj);
        // Icons begin dark with their outline off, so a lit one in the checks must have been lit
        // by the map.
        icon.addComponent<ui::Image>().color = kLater;
        icon.addComponent<ui::Outline>().setEnabled(false);
        map->ico_cars.emplace_back(&icon);
        map->spr_icons.push_back(std::make_shared<ui::Sprite>(ui::Sprite{"level" + std::to_string(i)}));
      }
      auto& track = s.createObject("track", &mapObj).addComponent<ui::Image>();
      track.type = ui::ImageType::Filled;
      map->track = &track;
      auto& pin = s.createObject("pin", &mapObj);
      pin.addComponent<ui::RectTransform>();
      map->MarkerLoc = &pin;
      map->txt_level = &s.createObject("txt_level", &mapObj).addComponent<ui::Text>();
      map->img_icon = &s.createObject("img_icon", &mapObj).addComponent<ui::Image>();
    });
    engine.frame(kFrame);
  }
  // Turns seconds into whole frames, rounded to the nearest. The 0.5 keeps a quotient that lands
  // just under a whole number, such as 39.999 for two thirds of a second, from being cut to 39
  // frames.
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) engine.frame(kFrame);
  }
  Color marker(int i) { return map->markers[static_cast<size_t>(i)]->color; }
  // Lit means both changes were made, the white colour and the outline; one without the other
  // counts as unlit.
  bool iconLit(int i) {
    SceneObject& o = *map->ico_cars[static_cast<size_t>(i)];
    return o.getComponent<ui::Image>()->color == Color::white() && o.getComponent<ui::Outline>()->enabled();
  }
  Vec2 pin() { return map->MarkerLoc->getComponent<ui::RectTransform>()->anchoredPosition; }
  Vec2 markerAt(int i) { return map->markers[static_cast<size_t>(i)]->getComponent<ui::RectTransform>()->anchoredPosition; }

  // Members are destroyed in reverse order, so the store, declared first, outlives the engine that
  // was given a pointer to it.
  PreferenceStore store{":memory:"};
  Engine engine;
  MapMenuController* map = nullptr;
};

TEST_F(MapScene, ShowsTheStoredProgress) {
  struct Case {
    int open_cars;
    int level;  // the level the map shows
    const char* firstLine;
  };
  // Covers both ends and the middle. Levels count from 0 but the text counts from 1, so a stored 3
  // shows "Level 4".
  for (const Case& c : {Case{0, 0, "Level 1"}, Case{3, 3, "Level 4"}, Case{8, 8, "Level 9"}}) {
    SCOPED_TRACE(c.open_cars);
    store.setInt("open_cars", c.open_cars);
    load();
    EXPECT_EQ(map->cur_level, c.level);
    for (int i = 0; i < 9; ++i) {
      SCOPED_TRACE(i);
      // With level 3, markers 0 to 2 are passed, 3 is current and 4 to 8 are white, while icons 0
      // to 3 are lit: the current level's icon counts as reached.
      EXPECT_EQ(marker(i), i < c.level ? kPassed : i == c.level ? kCurrent : Color::white());
      EXPECT_EQ(iconLit(i), i <= c.level);
    }
    const std::string& text = map->txt_level->text;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
    // The title line is the word under "Level" + index; without the words the key itself shows.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Level" + std::to_string(c.level));
    EXPECT_EQ(map->img_icon->sprite->name, "level" + std::to_string(c.level));
    EXPECT_EQ(pin(), markerAt(c.level));
    EXPECT_FLOAT_EQ(map->track->fillAmount, kFills[c.level]);
  }
}

// The level is used as an index into the nine-item lists, so 20 has to become 8 and -3 has to
// become 0 before the pin, the icon and the marker are looked up.
TEST_F(MapScene, AStoredLevelOffTheMapShowsTheNearestEnd) {
  for (int stored : {20, -3}) {
    SCOPED_TRACE(stored);
    store.setInt("open_cars", stored);
    load();
    int level = stored > 0 ? 8 : 0;
    EXPECT_EQ(map->cur_level, level);
    EXPECT_EQ(pin(), markerAt(level));
    EXPECT_EQ(map->img_icon->sprite->name, "level" + std::to_string(level));
  }
}

// With level 3 stored, the pin sets out from marker 2 and the track from its fill, and both reach
// level 3 together. Marker 3 stays white on the way and takes the current colour at the end.
TEST_F(MapScene, TheProgressAnimationMovesFromTheLastLevelAndEnds) {
  store.setInt("open_cars", 3);
  load(true);
  EXPECT_EQ(marker(3), Color::white()) << "the new level lights up when the pin arrives";
  EXPECT_EQ(marker(2), kPassed);
  seconds(2.0f / 3.0f);  // half way: factor 0.5
  // Half way from x = 200 to 300 is 250, and half way from fill 0.27 to 0.83 is 0.55. Half the way
  // takes 2/3 s, so the whole takes 4/3 s, or 80 frames; one frame moves the pin 1.25 units, and
  // the tolerances leave room for that.
  EXPECT_NEAR(pin().x, 250, 2);
  EXPECT_NEAR(map->track->fillAmount, (kFills[2] + kFills[3]) / 2, 0.01f);
  EXPECT_EQ(marker(3), Color::white());
  EXPECT_TRUE(map->isAnimTrack);
  // 45 more frames after the first 40 make 85, past the 80 that the whole move needs.
  seconds(0.75f);
  EXPECT_FALSE(map->isAnimTrack) << "ends once the factor reaches 1";
  EXPECT_EQ(marker(3), kCurrent);
  // The end state is compared exactly, not within a tolerance: pin and fill must be the level's
  // own values, not a blend that comes close to them.
  EXPECT_EQ(pin(), markerAt(3));
  EXPECT_FLOAT_EQ(map->track->fillAmount, kFills[3]);
}

// Level 0 has no level before it to start from, so the move must not look up marker -1. After 30
// frames, still within the 4/3 s of the animation, the pin is on marker 0.
TEST_F(MapScene, TheAnimationOnTheFirstLevelKeepsThePinOnIt) {
  load(true);
  seconds(0.5f);
  EXPECT_EQ(pin(), markerAt(0));
}

TEST_F(MapScene, ReenablingTheMapRestartsTheTiming) {
  store.setInt("open_cars", 3);
  load(true);
  seconds(0.5f);
  map->gameObject().setActive(false);
  map->gameObject().setActive(true);
  seconds(0.5f);
  EXPECT_TRUE(map->isAnimTrack) << "half a second since it was shown again";
  // This makes 1.5 s since the map was shown again, more than the 4/3 s the animation lasts.
  seconds(1.0f);
  EXPECT_FALSE(map->isAnimTrack);
}

// ---- mode buttons and the race panel ---------------------------------------------------------

class ModeScene : public ::testing::Test {
 protected:
  ModeScene() { engine.provide<PreferenceStore>(&store); }

  // Builds the manager, one race and one free-ride button, and a race panel with five buttons,
  // then runs a frame so they read the store. The three pointers refer to the newest scene, so a
  // test that loops calls load() again after changing the store.
  void load() {
    engine.loadSceneNow([this](Scene& s) {
      s.createObject("MainMenuManager").addComponent<MainMenuManager>();
      auto makeButton = [&s](const std::string& name, bool race) {
        auto& o = s.createObject(name);
        auto& b = o.addComponent<ButtonMode>();
        b.itRace = race;
        b.itFreeRide = !race;
        b.lock_ico = &s.createObject(name + " lock", &o);
        for (int i = 0; i < 2; ++i) {
          // Index 0 is the panel for a locked mode and index 1 the one for an open mode. Both
          // start hidden, so a panel that is active later was opened by OpenMenu.
          auto& p = s.createObject(name + (i ? " panel" : " locked"));
          p.setActive(false);
          b.open_panel[static_cast<size_t>(i)] = &p;
        }
        return &b;
      };
      race = makeButton("race", true);
      free = makeButton("free", false);
      auto& menuObj = s.createObject("RaceMenu");
      menu = &menuObj.addComponent<RaceMenu>();
      for (int i = 0; i < 5; ++i) {
        auto& b = s.createObject("race button", &menuObj);
        menu->buttons.emplace_back(&b.addComponent<ui::Button>());
        // The placeholder shows whether the menu wrote the number: a label it missed would still
        // read "?".
        s.createObject("label", &b).addComponent<ui::Text>().text = "?";
      }
    });
    engine.frame(1.0f / 60);
  }
  std::string number(int i) { return menu->buttons[static_cast<size_t>(i)]->getComponentInChildren<ui::Text>()->text; }
  bool responds(int i) { return menu->buttons[static_cast<size_t>(i)]->interactable(); }

  PreferenceStore store{":memory:"};
  Engine engine;
  ButtonMode* race = nullptr;
  ButtonMode* free = nullptr;
  RaceMenu* menu = nullptr;
};

TEST_F(ModeScene, ALockedModeKeepsItsLockAndOpensTheLockedPanel) {
  struct Case {
    const char* what;
    const char* key;
    int value;
    bool raceOpen, freeOpen;
  };
  // Race opens by its own flag or by a second car; free ride opens here by its flag. Three of the
  // rows also check that opening one mode leaves the other locked, and the null key keeps the
  // store empty for a fresh install.
  for (const Case& c : {Case{"fresh install", nullptr, 0, false, false}, Case{"race flag", "race", 1, true, false},
                        Case{"second car", "open_cars", 1, true, false}, Case{"free ride flag", "freeride", 1, false, true}}) {
    SCOPED_TRACE(c.what);
    store.deleteAll();
    if (c.key) store.setInt(c.key, c.value);
    load();
    EXPECT_EQ(race->lock_ico->activeSelf(), !c.raceOpen);
    EXPECT_EQ(free->lock_ico->activeSelf(), !c.freeOpen);
    race->OpenMenu();
    free->OpenMenu();
    EXPECT_EQ(race->open_panel[1]->activeSelf(), c.raceOpen);
    EXPECT_EQ(race->open_panel[0]->activeSelf(), !c.raceOpen);
    EXPECT_EQ(free->open_panel[1]->activeSelf(), c.freeOpen);
    EXPECT_EQ(free->open_panel[0]->activeSelf(), !c.freeOpen);
  }
}

// The stored number is the index of the last button that responds, not a count: 2 opens buttons 0,
// 1 and 2, labelled 1 to 3. With no key or with -7, the first race still responds.
TEST_F(ModeScene, RaceButtonsAreNumberedAndOnlyTheOpenOnesRespond) {
  struct Case {
    const char* what;
    int stored;  // -100: no key
    int open;    // buttons 0..open respond
  };
  for (const Case& c : {Case{"no key", -100, 0}, Case{"two won", 2, 2}, Case{"all open", 4, 4},
                        Case{"bad negative value", -7, 0}}) {
    SCOPED_TRACE(c.what);
    store.deleteAll();
    if (c.stored != -100) store.setInt("open_race_levels", c.stored);
    load();
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(number(i), std::to_string(i + 1));
      EXPECT_EQ(responds(i), i <= c.open) << i;
    }
  }
}

TEST_F(ModeScene, StartingARaceStoresItAndLoadsTheRaceScene) {
  int built = 0;
  engine.registerScene(4, "Race", [&built](Scene&) { ++built; });
  load();
  menu->StartRace(2);
  EXPECT_EQ(store.getInt("cur_race"), 2);
  // StartRace stores the race at once; the scene change is checked after a frame has run.
  engine.frame(1.0f / 60);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.activeSceneIndex(), 4);
}

}  // namespace
}  // namespace um::test
