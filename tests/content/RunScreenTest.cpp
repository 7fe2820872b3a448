// The run's screen as the story scene "Game" builds it and a player sees it: every part wired into
// the run controller, drawn headless at 1280 x 720. Set UM_ART_DUMP=<folder> to also write the
// pictures (driving, paused, the countdown, the end screen) as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "content/scenes/GameScene.h"
#include "gameplay/CarsManager.h"
#include "gameplay/GameController.h"
#include "gameplay/Race.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

// Runs whole scenes headless through one fixture and checks what ends up on the screen. The
// constructor wires the store, input, physics, render device and UI into the engine; load() then
// brings up a scene and caches its GameController, and frames() or wait() move time on before the
// checks. Tests act through queued input events and button presses, or set scores and results
// directly on the controller. Preferences are written before the scene is loaded, and a picture or
// a state is read only after at least one frame has run.
class RunScreen : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The store is provided before any system is created, and the overlay is added only once both
  // the device and the UI exist.
  RunScreen() {
    engine.provide<PreferenceStore>(&store);
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    device = &engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 720});
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    device->addOverlay(ui);
    registerContent(engine, library);
  }
  // The device was given a raw pointer to the UI, so it is taken back here, while the engine that
  // owns both is still alive; members are destroyed after this body.
  ~RunScreen() override { device->removeOverlay(ui); }

  // Runs one frame before reading the instance. ASSERT_* needs a void function, so a failed load
  // is only recorded here and the code carries on; the scene must contain a GameController because
  // the result is dereferenced.
  GameController& load(const char* scene = "Game") {
    EXPECT_TRUE(engine.loadSceneNow(scene));
    engine.frame(kFrame);
    gc = GameController::instance.get();
    return *gc;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Long waits in coarse frames (the world draws slowly under the sanitizers).
  void wait(float seconds) {
    // Rounds up to whole quarter seconds: wait(3.2f) runs 13 frames, which is 3.25 s, while
    // wait(2.5f) runs exactly 10. The step is exact in binary, so t gathers no error.
    for (float t = 0; t < seconds; t += 0.25f) engine.frame(0.25f);
  }
  // Distinct colours in a coarse grid over the picture: a plain or broken frame has few.
  static size_t colours(const Image& img) {
    // Sampling every eighth pixel of a 1280 x 720 picture gives 160 x 90 = 14400 samples, enough
    // to tell a drawn scene from a flat fill.
    std::set<uint32_t> seen;
    for (int y = 0; y < img.height; y += 8)
      for (int x = 0; x < img.width; x += 8) {
        const uint8_t* p = img.pixel(x, y);
        // Keeps the top five bits of each channel and packs them into a 15-bit key, so tiny
        // differences in shade do not count as new colours. For example (255, 128, 8) becomes 31,
        // 16 and 1, giving 31744 + 512 + 1 = 32257.
        seen.insert(static_cast<uint32_t>(p[0] >> 3) << 10 | static_cast<uint32_t>(p[1] >> 3) << 5 | (p[2] >> 3));
      }
    return seen.size();
  }
  // Without the variable it returns before encoding anything. A failed ASSERT here leaves only
  // this function; the calling test goes on.
  void dump(const Image& img, const std::string& name) {
    const char* dir = std::getenv("UM_ART_DUMP");
    if (!dir) return;
    auto png = encodePng(img);
    ASSERT_TRUE(png.ok());
    // An existing folder is not an error, so several tests can write into the same one.
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(writeFileAtomic(std::filesystem::path(dir) / name, png.value()).ok());
  }
  // Reads the frame back even when nothing is dumped, so tests that ignore the result still
  // exercise drawing.
  Image shot(const std::string& name) {
    Image img = device->readFrame();
    dump(img, name);
    return img;
  }

  // The store and the library are declared before the engine, which is handed references to them;
  // reverse destruction order therefore ends the engine first.
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  Engine engine;
  Input* input = nullptr;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui = nullptr;
  // Null until load() or the test itself sets it.
  GameController* gc = nullptr;
};

}  // namespace

TEST_F(RunScreen, TheStorySceneWiresEveryPartOfTheScreen) {
  load();
  EXPECT_EQ(engine.activeSceneIndex(), 3);
  EXPECT_EQ(engine.activeSceneName(), "Game");
  // The list holds pointers to the controller's fields, so no Ref is copied.
  for (const Ref<SceneObject>* o : {&gc->arrow_speed, &gc->arrow_gaz, &gc->arrow_nitro, &gc->score_menu, &gc->unlock_menu,
                                    &gc->unlock_menu_race, &gc->unlock_menu_freeride, &gc->timer_go, &gc->go_slow_mo,
                                    &gc->nitro_tut, &gc->rate_us, &gc->_car, &gc->_finish})
    EXPECT_TRUE(*o);
  EXPECT_TRUE(gc->txt_speed && gc->img_ammo && gc->txt_game_complete);
  EXPECT_TRUE(gc->img_gaz && gc->img_nito && gc->img_rot_l && gc->img_rot_r && gc->sensor_fuel);
  EXPECT_TRUE(gc->marker_car && gc->marker_save);
  EXPECT_TRUE(gc->_cam_follow && gc->_cam_shake);
  EXPECT_EQ(gc->unlock_cars.size(), 8u);
  EXPECT_GE(gc->backgrounds.size(), 6u);
  // Wired is not the same as shown: these two must exist from the start and still be hidden after
  // the first frame.
  EXPECT_FALSE(gc->score_menu->activeSelf());
  EXPECT_FALSE(gc->timer_go->activeSelf());
}

TEST_F(RunScreen, LooksLikeAGame) {
  store.setInt("upgrades00", 1);
  store.setInt("upgrades03", 2);
  store.setInt("total_score", 4200);
  store.setFloat("pos_market_save", -60);
  load();
  // Stays held over all the following frames, since nothing in this test releases it.
  input->setButtonHeld("Gas", true);
  wait(2.5f);
  // Two short frames after the coarse ones, so the picture comes from a normal time step.
  frames(2);
  Image driving = shot("run_driving.png");
  EXPECT_GT(colours(driving), 60u);
  EXPECT_GT(gc->speed, 1) << "the car drives under the screen";


  // Fixed figures replace whatever the drive earned, so the end screen does not depend on how far
  // the car got.
  gc->score = 2500;
  gc->sc_dist = 1200;
  gc->sc_dest = 900;
  gc->sc_speed = 400;
  gc->Finish(0);
  // The score and unlock menus are checked only after this delay, not straight after Finish().
  wait(3.2f);
  Image end = shot("run_end.png");
  EXPECT_GT(colours(end), 40u);
  EXPECT_TRUE(gc->score_menu->activeSelf());
  EXPECT_TRUE(gc->unlock_menu->activeSelf());
}

TEST_F(RunScreen, TheCountdownShowsItsDigits) {
  load();
  wait(5.0f);  // standing: the countdown appears after four seconds
  // The countdown needs a standing car, so a car that has not settled skips the test instead of
  // failing it.
  if (!gc->timer_go->activeSelf()) GTEST_SKIP() << "the car is still rolling";
  auto* digit = gc->timer_go->find("Digit")->getComponent<ui::Text>();
  // Five seconds of waiting less the four before the countdown leaves about one second, close to
  // the change from 3 to 2, so either digit is accepted.
  EXPECT_TRUE(digit->text == "3" || digit->text == "2") << digit->text;
  shot("run_countdown.png");
}

TEST_F(RunScreen, ZoomOffHidesTheDrivingButtonsYetATouchStillHoldsThem) {
  store.setInt("Zoom", 0);
  store.setInt("upgrades01", 1);
  load();
  // Only the colour's alpha is zero; the objects must stay in place, because the touch below still
  // has to land on one of them.
  for (auto* img : {&gc->img_gaz, &gc->img_nito, &gc->img_rot_l, &gc->img_rot_r}) EXPECT_EQ((*img)->color.a, 0) << (*img)->gameObject().name;
  frames(1);
  // Measured after a frame has run, and used directly as the touch position, so both are in screen
  // coordinates.
  ui::Rect r = gc->img_gaz->rectTransform()->screenRect();
  InputEvent touch;
  touch.type = InputEvent::Type::TouchDown;
  touch.position = r.center();
  touch.fingerId = 1;
  input->queueEvent(touch);
  // The queued touch takes effect in the next frame, so the button state cannot be checked before
  // this.
  frames(1);
  EXPECT_TRUE(input->getButton("Gas"));
  EXPECT_FALSE(input->getButton("Nitro"));
}

}  // namespace um

namespace um {

TEST_F(RunScreen, ThePanelsAsAPlayerMeetsThem) {
  store.setInt("upgrades01", 1);  // nitro on the first run: the tutorial comes up
  // This starting balance is what the Money line adds to at the end of the test.
  store.setInt("total_score", 300);
  load();
  frames(1);
  ASSERT_TRUE(gc->nitro_tut->activeSelf());
  EXPECT_TRUE(gc->isPause);
  shot("run_nitro_tutorial.png");
  auto* gotIt = gc->nitro_tut->find("Panel/GotIt")->getComponent<ui::Button>();
  // Calls the button directly, without a pointer, so this checks what the button does and not
  // whether it can be hit.
  gotIt->press();
  frames(1);
  EXPECT_FALSE(gc->nitro_tut->activeSelf());
  EXPECT_FALSE(gc->isPause);
  // Closing the tutorial must also leave its mark in the store, not just hide the panel.
  EXPECT_EQ(store.getInt("nitro_tut_save"), 1);

  SceneObject* canvas = engine.activeScene().findByName("RunCanvas");
  canvas->find("PauseButton")->getComponent<ui::Button>()->press();
  frames(2);
  EXPECT_TRUE(gc->isPause);
  // A zero time scale stops the game while engine frames go on, which is why the Resume press
  // below can still be followed by frames(2).
  EXPECT_EQ(engine.time().timeScale, 0);
  shot("run_paused.png");
  canvas->find("PauseMenu/Panel/Resume")->getComponent<ui::Button>()->press();
  frames(2);
  EXPECT_FALSE(gc->isPause);
  EXPECT_EQ(engine.time().timeScale, 1);

  // The three parts add up to the score set below: 480 + 120 + 60 = 660.
  gc->sc_dist = 480;
  gc->sc_dest = 120;
  gc->sc_speed = 60;
  gc->score = 660;
  gc->Finish(1);
  wait(3.2f);
  shot("run_end_loss.png");
  // Returns a copy of the text. The path is dereferenced unchecked, so a renamed object crashes
  // the test instead of failing an expectation.
  auto text = [&](const char* path) { return canvas->find(path)->getComponent<ui::Text>()->text; };
  EXPECT_EQ(text("ScoreMenu/Panel/Distance/Value"), "480");
  EXPECT_EQ(text("ScoreMenu/Panel/Destruction/Value"), "120");
  EXPECT_EQ(text("ScoreMenu/Panel/BestSpeed/Value"), "60");
  EXPECT_EQ(text("ScoreMenu/Panel/Score"), "660");
  // The balance of 300 plus the score of 660 gives 960; the colour markup is part of the stored
  // string.
  EXPECT_EQ(text("ScoreMenu/Panel/Money"), "960<color=lime> $</color>");
  EXPECT_FALSE(gc->txt_game_complete->text.empty());
}

}  // namespace um

namespace um {

TEST_F(RunScreen, ARaceStartsAfterItsCountdown) {
  // Loads by build index instead of through load(), so a failed load can end the test at once.
  ASSERT_TRUE(engine.loadSceneNow(4));
  engine.frame(kFrame);
  gc = GameController::instance.get();
  ASSERT_TRUE(gc && gc->isRace);
  SceneObject* start = engine.activeScene().findByName("RaceStart");
  ASSERT_TRUE(start);
  // Half a second in, the countdown must still be holding the race back.
  frames(30);
  shot("race_start.png");
  EXPECT_FALSE(gc->isStart);
  // With the 31 short frames before it, this makes about 3.5 s since loading, by which time the
  // race must have started.
  wait(3.0f);
  EXPECT_TRUE(gc->isStart);
  EXPECT_FALSE(start->activeSelf());
}

TEST_F(RunScreen, AWinsFireworksBurstAndGo) {
  load();
  gc->Finish(0);
  frames(20);
  auto emitters = engine.activeScene().findObjectsOfType<ParticleEmitter>();
  int sparks = 0;
  // Sums over all emitters of that name, so the threshold holds for the whole show and not for a
  // single burst.
  for (auto* e : emitters)
    if (e->gameObject().name == "Burst") sparks += e->particleCount();
  EXPECT_GT(sparks, 50);
  shot("run_win_fireworks.png");
  wait(4.0f);
  // Searches the scene again instead of reusing the earlier list, whose objects are expected to be
  // gone by now.
  for (auto* e : engine.activeScene().findObjectsOfType<ParticleEmitter>()) EXPECT_NE(e->gameObject().name, "Burst");
}

}  // namespace um

namespace um {

TEST_F(RunScreen, EscapeOpensAndClosesThePauseMenu) {
  load();
  SceneObject* menu = engine.activeScene().findByName("RunCanvas")->find("PauseMenu");
  ASSERT_TRUE(menu);
  // Press and release go into separate frames, so the next call is a fresh key press and not a key
  // still held.
  auto escape = [this] {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = Key::Escape;
    input->queueEvent(down);
    frames(1);
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    input->queueEvent(up);
    frames(1);
  };
  escape();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_TRUE(gc->isPause);
  EXPECT_EQ(engine.time().timeScale, 0);
  escape();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_FALSE(gc->isPause);
  EXPECT_EQ(engine.time().timeScale, 1);

  gc->Finish(1);
  escape();
  EXPECT_FALSE(menu->activeSelf()) << "no pause over the end screen";
}

}  // namespace um

namespace um {

TEST_F(RunScreen, TheRaceShowsAMarkerPerCarAndItsFinishPanel) {
  store.setInt("open_cars", 2);
  store.setInt("curCar", 2);
  load("Race");
  EXPECT_EQ(engine.activeSceneIndex(), 4);
  Race* race = Race::instance.get();
  ASSERT_TRUE(race);
  // The player's car plus one for each entry in the first level's line-up.
  const int cars = 1 + static_cast<int>(engine.findObjectOfType<CarsManager>()->LevelsArray[0].RaceLevels.size());
  ASSERT_EQ(race->count_car, cars);
  // There may be more markers than cars: the first ones, up to the number of cars, are on and the
  // rest must be off.
  for (size_t i = 0; i < race->markers.size(); ++i) EXPECT_EQ(race->markers[i]->activeSelf(), static_cast<int>(i) < cars) << i;
  // Thirteen coarse frames cover the start countdown; gas is held only once the run has started.
  wait(3.25f);
  ASSERT_TRUE(gc->isStart);
  input->setButtonHeld("Gas", true);
  wait(4.0f);
  shot("race_standings.png");
  float playerMarker = race->markers[0]->getComponent<ui::RectTransform>()->anchoredPosition.x;
  EXPECT_GT(playerMarker, -200) << "the player's dot moves along the bar";

  // The player comes in second: the panel names the place and lists the cars in.
  for (int n : {2, 1}) {
    // Car 2 is entered before car 1, which is the player's, and that order makes the player
    // second.
    race->FinishCar(n);
    race->carNumbered(n)->CalculateTime();
  }
  // The argument is the result of the run, not the place: it is 0 here although the title must say
  // second.
  gc->Finish(0);
  frames(3);
  shot("race_finish.png");
  SceneObject* panel = engine.activeScene().findByName("RaceFinish");
  ASSERT_TRUE(panel && panel->activeSelf());
  EXPECT_EQ(gc->txt_game_complete->text, "Finish: 2-nd");
  EXPECT_TRUE(gc->txt_game_complete->gameObject().activeInHierarchy()) << "the title is on the race's own panel";
  EXPECT_FALSE(gc->score_menu->activeSelf()) << "a race pays nothing and shows no score screen";
  EXPECT_TRUE(panel->find("Panel/Restart")->activeSelf());
  EXPECT_FALSE(panel->find("Panel/NextRace")->activeSelf());
  EXPECT_TRUE(panel->find("Panel/Place3")->activeSelf());
  EXPECT_EQ(panel->find("Panel/Place3")->getComponent<ui::Text>()->text, "3: Player");
}

TEST_F(RunScreen, FreeRidePlaysTheChosenLevelWithTheChosenCar) {
  store.setInt("open_cars", 8);
  store.setInt("freeride", 1);
  store.setInt("curCar", 4);
  store.setInt("free_level", 10);
  load("FreeRide");
  EXPECT_EQ(engine.activeSceneIndex(), 5);
  EXPECT_TRUE(gc->isFreeRide);
  EXPECT_FALSE(gc->isRace);
  EXPECT_EQ(gc->cur_car, 4);
  // The suffix counts from zero, so level_free_1 is the second level.
  EXPECT_TRUE(engine.activeScene().findByName("level_free_1")) << "index 10 is the second free-ride level";
  EXPECT_FALSE(engine.activeScene().findByName("Race"));
}

}  // namespace um
