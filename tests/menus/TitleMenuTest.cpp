// The title menu through its real scene: the settings toggles are stored at once and reach the
// mixer and the runs; the mode controls store the mode and open the garage, or show why a mode
// is locked; stored values out of range are clamped with an error.
#include "MenuRig.h"

#include "gameplay/GameController.h"
#include "gameplay/StoreKeys.h"
#include "menus/DemoMenu.h"
#include "menus/SettingsBtn.h"
#include "platform/ui/Text.h"
#include "platform/core/Log.h"

namespace um::test {
namespace {

// Presses a toggle twice per case, and after each press compares the label, the stored number, the
// menu's field and, where there is one, the mixer volume.
TEST(TitleMenu, EveryToggleIsStoredAtOnceAndApplied) {
  struct Case {
    const char* name;
    const char* key;
    // An empty value leaves the key out of the store, so the case shows the toggle's default: on
    // for the others, off for Blood.
    std::optional<int> stored;  // before the menu opens
    bool before;                // what the toggle shows
    // A pointer to member lets one loop read the field that belongs to the toggle.
    bool DemoMenu::*field;
    const char* mixer;  // the volume that follows, if any
  } cases[] = {
      {"Sound", "o_sound", std::nullopt, true, &DemoMenu::o_sound, "volSfx"},
      {"Sound", "o_sound", 0, false, &DemoMenu::o_sound, "volSfx"},
      {"Music", "o_music", std::nullopt, true, &DemoMenu::o_music, "volMusic"},
      {"Music", "o_music", 0, false, &DemoMenu::o_music, "volMusic"},
      {"Blood", "o_blood", std::nullopt, false, &DemoMenu::o_blood, nullptr},
      {"Blood", "o_blood", 7, true, &DemoMenu::o_blood, nullptr},  // any non-zero value is on
      {"Vibrate", "o_vibrate", std::nullopt, true, &DemoMenu::o_vibrate, nullptr},
      {"Slow-mo", "Slow-mo", std::nullopt, true, &DemoMenu::Slow_mo, nullptr},
      {"Slow-mo", "Slow-mo", 0, false, &DemoMenu::Slow_mo, nullptr},
      {"Buttons", "Zoom", std::nullopt, true, &DemoMenu::Zoom, nullptr},
      {"Buttons", "Zoom", 0, false, &DemoMenu::Zoom, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.stored ? " stored " + std::to_string(*c.stored) : " absent"));
    // A new rig per case keeps one case's stored values out of the next.
    MenuRig rig;
    if (c.stored) rig.store.setInt(c.key, *c.stored);
    rig.open("Title");
    auto label = [&](bool on) { return std::string(c.name) + (on ? ": on" : ": off"); };
    EXPECT_EQ(rig.text(c.name), label(c.before));
    if (c.mixer) {
      // A toggle that is on leaves its volume at 0; off puts it at -80.
      EXPECT_EQ(rig.volume(c.mixer), c.before ? 0 : -80);
    }

    ASSERT_TRUE(rig.click(c.name));
    EXPECT_EQ(rig.text(c.name), label(!c.before));
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(rig.store.getInt(c.key, -1), c.before ? 0 : 1);
    EXPECT_EQ(DemoMenu::instance.get()->*(c.field), !c.before);
    if (c.mixer) {
      EXPECT_EQ(rig.volume(c.mixer), c.before ? -80 : 0);
    }

    ASSERT_TRUE(rig.click(c.name));  // and back
    EXPECT_EQ(rig.text(c.name), label(c.before));
    // Switching back on writes 1 and not the earlier number: Blood stored as 7 goes to 0 and then
    // to 1.
    EXPECT_EQ(rig.store.getInt(c.key, -1), c.before ? 1 : 0);
  }
}

TEST(TitleMenu, TheRunPlaysWithTheSettingsTheTitleStored) {
  MenuRig rig;
  rig.open("Title");
  // One press flips each default, so the run should find Blood on and the other five off. The
  // "Buttons" toggle arrives there as isZoom.
  for (const char* name : {"Sound", "Music", "Blood", "Vibrate", "Slow-mo", "Buttons"}) ASSERT_TRUE(rig.click(name));
  rig.audio->mixer().setFloat("volSfx", 0);  // the run sets the mixer from the store by itself
  rig.audio->mixer().setFloat("volMusic", 0);
  rig.open("Game");
  GameController* gc = GameController::instance.get();
  ASSERT_NE(gc, nullptr);
  EXPECT_FALSE(gc->o_sound);
  EXPECT_FALSE(gc->o_music);
  EXPECT_TRUE(gc->o_blood);
  EXPECT_FALSE(gc->isVibrate);
  EXPECT_FALSE(gc->Slow_mo);
  EXPECT_FALSE(gc->isZoom);
  EXPECT_EQ(rig.volume("volSfx"), -80);
  EXPECT_EQ(rig.volume("volMusic"), -80);
}

TEST(TitleMenu, ModeControlsStoreTheModeAndOpenTheGarageOrTellWhyNot) {
  struct Case {
    const char* control;
    int days;
    bool race, freeride, intro;
    int scene;                     // build index afterwards
    std::optional<int> game_mode;  // stored afterwards
    const char* panel;             // shown afterwards
  } cases[] = {
      {"NewGame", 3, false, false, false, 2, 0, nullptr},
      {"NewGame", 0, false, false, true, 8, std::nullopt, nullptr},  // the first-day intro
      {"NewGame", 0, false, false, false, 8, std::nullopt, nullptr},  // the content's own intro scene
      {"NewGame", 3, false, false, true, 2, 0, nullptr},
      {"RaceMode", 3, true, false, false, 2, 1, nullptr},
      {"RaceMode", 3, false, true, false, 1, std::nullopt, "panel_race"},
      {"FreeRideMode", 3, false, true, false, 2, 2, nullptr},
      {"FreeRideMode", 3, true, false, false, 1, std::nullopt, "panel_free_ride"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " on day " + std::to_string(c.days) + (c.race ? ", race open" : "") +
                 (c.freeride ? ", free ride open" : "") + (c.intro ? ", with the intro" : ""));
    MenuRig rig;
    rig.stubScene(2, "Garage");
    // Replaces the intro with a stub for the rows that ask for it; the other day 0 row relies on
    // the scene 8 the content brings.
    if (c.intro) rig.stubScene(8, "Intro");
    rig.store.setInt("days", c.days);
    rig.store.setInt("race", c.race);
    rig.store.setInt("freeride", c.freeride);
    rig.open("Title");
    // Lock 0 belongs to the race mode and lock 1 to free ride. Both are read before the click,
    // which may unload the title and these objects with it.
    SceneObject* lockRace = DemoMenu::instance->locks_mode[0].get();
    SceneObject* lockFree = DemoMenu::instance->locks_mode[1].get();
    ASSERT_TRUE(lockRace && lockFree);
    EXPECT_EQ(lockRace->activeSelf(), !c.race);
    EXPECT_EQ(lockFree->activeSelf(), !c.freeride);

    ASSERT_TRUE(rig.click(c.control));
    EXPECT_EQ(rig.engine.activeSceneIndex(), c.scene);
    // Checks that the key exists, not just its value, because a refused mode or the intro must
    // write nothing.
    EXPECT_EQ(rig.store.hasKey("game_mode"), c.game_mode.has_value());
    if (c.game_mode) {
      EXPECT_EQ(rig.store.getInt("game_mode", -1), *c.game_mode);
    }
    if (c.panel) {
      SceneObject* panel = rig.engine.activeScene().findByName(c.panel);
      ASSERT_NE(panel, nullptr);
      EXPECT_TRUE(panel->activeInHierarchy());
      EXPECT_FALSE(rig.control(c.control)->interactable);  // the panel lies over the menu
      // Closing the panel must hide it and make the mode control underneath usable again.
      ASSERT_TRUE(rig.click("ClosePanel"));
      EXPECT_FALSE(panel->activeInHierarchy());
      EXPECT_TRUE(rig.control(c.control)->interactable);
    }
  }
}

// Builds a bare engine in which "Game" is the one registered scene, so there is no garage to open.
// NewGame must then go straight to the run and still store mode 0.
TEST(TitleMenu, WithoutAGarageANewGameStartsTheStoryRun) {
  PreferenceStore store{":memory:"};
  Engine engine;
  engine.provide<PreferenceStore>(&store);
  engine.registerScene(3, "Game", [](Scene&) {});
  // Any day but 0 would do: day 0 asks for the intro instead.
  store.setInt("days", 2);
  engine.loadSceneNow([](Scene& s) { s.createObject("DemoMenu").addComponent<DemoMenu>(); });
  engine.frame(1.0f / 60);
  DemoMenu::instance->NewGame();
  engine.frame(1.0f / 60);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  EXPECT_EQ(store.getInt("game_mode", -1), 0);
}

TEST(TitleMenu, StoredValuesOutOfRangeAreClampedWithOneError) {
  struct Case {
    const char* key;
    int value;
  } cases[] = {{"days", -4}, {"open_cars", 42}, {"open_cars", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
    MenuRig rig;
    rig.stubScene(2, "Garage");
    rig.store.setInt(c.key, c.value);
    // Capturing starts before the title opens, so the single expected error covers the whole
    // opening.
    Log::Capture log;
    rig.open("Title");
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, c.key));
    // The clamp applies to the menu's copy: days stored as -4 reads as 0 in DemoMenu while the
    // store still holds -4.
    EXPECT_EQ(rig.store.getInt(c.key, 0), c.value);  // the store keeps what it holds
    if (std::string(c.key) == "days") {
      EXPECT_EQ(DemoMenu::instance->days, 0);
    }
  }
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

TEST(SettingsBtn, AZoomToggleKeepsItsOwnStateAndAnUnknownNameOnlyFlipsItsLabel) {
  MenuRig rig;
  // The stored 1 disagrees on purpose with the toggle's own isOn of false, to show which of the
  // two it follows.
  rig.store.setInt("Zoom", 1);
  SettingsBtn* zoom = nullptr;
  SettingsBtn* other = nullptr;
  rig.engine.loadSceneNow([&](Scene& s) {
    s.createObject("DemoMenu").addComponent<DemoMenu>();
    auto toggle = [&s](const char* name, bool on) {
      SceneObject& o = s.createObject(name);
      auto& b = o.addComponent<SettingsBtn>();
      b.name_btn = name;
      b.isOn = on;
      b.txt_btn = &o.addComponent<ui::Text>();
      return &b;
    };
    zoom = toggle("Zoom", false);  // the scene's state, not the stored one
    other = toggle("Jump", true);
  });
  rig.frames(1);
  EXPECT_FALSE(zoom->isOn);
  EXPECT_EQ(zoom->txt_btn->text, "Zoom: off");
  // Starting from its own off state, the first press turns it on and stores 1, and the second
  // stores 0. Had it started from the stored 1, the first press would have written 0.
  zoom->ButtonOnOff();
  EXPECT_EQ(rig.store.getInt("Zoom", -1), 1);
  EXPECT_TRUE(DemoMenu::instance->Zoom);
  zoom->ButtonOnOff();
  EXPECT_EQ(rig.store.getInt("Zoom", -1), 0);  // the same key as the "Buttons" toggle

  // Takes a snapshot of the store as "key=value" texts, with "?" for values that are not integers,
  // since asInt is used for integers alone.
  auto keys = [&rig] {
    std::vector<std::string> out;
    for (auto& [k, v] : rig.store.all()) out.push_back(k + "=" + (v.kind == PrefKind::Int ? std::to_string(v.asInt()) : "?"));
    return out;
  };
  auto before = keys();
  // "Jump" matches no setting, so the label changes while the snapshots before and after must be
  // equal: no key added and no number altered.
  other->ButtonOnOff();
  EXPECT_EQ(other->txt_btn->text, "Jump: off");
  EXPECT_EQ(keys(), before);
}

}  // namespace
}  // namespace um::test
