// The first-day intro (build index 8) as the content builds it: the cut-scene with its captions, the
// hand-over when the dead reach the car, and the way out of the intro with each result.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "gameplay/Camera2DFollow.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "menus/DemoMenu.h"
#include "menus/Intro.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace um {
namespace {

class IntroScene : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  IntroScene() {
    engine.provide<PreferenceStore>(&store);
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    registerContent(engine, library);
  }

  // The intro as a new player reaches it: the title's new game on day 0.
  Intro& load() {
    EXPECT_TRUE(engine.loadSceneNow("Title"));
    engine.frame(kFrame);
    if (DemoMenu::instance) DemoMenu::instance->NewGame();
    frames(2);
    EXPECT_EQ(engine.activeSceneIndex(), 8);
    gc = GameController::instance.get();
    intro = engine.activeScene().findObjectOfType<Intro>();
    return *intro;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  SceneObject* find(const std::string& name) {
    for (SceneObject* o : engine.activeScene().objects())
      if (o->name == name) return o;
    return nullptr;
  }
  bool shown(const char* name) {
    SceneObject* o = find(name);
    EXPECT_TRUE(o) << name;
    return o && o->activeInHierarchy();
  }
  float carX() { return gc->_car->transform().position().x; }
  // Frames until the dead have reached the car; false when they never do.
  bool waitForHandOver(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !intro->isStart; ++i) {
      frames(1);
      if (shown("GameOverTimer")) return false;
    }
    return intro->isStart;
  }
  void pressGarage() {
    SceneObject* menu = find("ScoreMenu");
    ASSERT_TRUE(menu && menu->activeSelf());
    for (auto* b : menu->getComponentsInChildren<ui::Button>())
      if (b->gameObject().name == "Garage") b->press();
    frames(2);
  }

  TemplateLibrary library;
  PreferenceStore store{":memory:"};
  Engine engine;
  Input* input = nullptr;
  GameController* gc = nullptr;
  Intro* intro = nullptr;
};

TEST_F(IntroScene, OnTheFirstDayTheCaptionsFollowEachOtherAndTheCarWaitsForTheDead) {
  Intro& in = load();
  ASSERT_TRUE(gc && gc->_car);
  EXPECT_FALSE(in.isStart);
  EXPECT_TRUE(shown("Intro0"));
  EXPECT_FALSE(shown("Intro1"));
  EXPECT_FALSE(shown("Controls"));
  float startX = carX();
  input->setButtonHeld("Gas", true);  // nothing drives the car before the hand-over
  frames(185);
  EXPECT_FALSE(shown("Intro0"));
  EXPECT_TRUE(shown("Intro1"));
  frames(180);
  EXPECT_FALSE(shown("Intro1"));
  EXPECT_TRUE(shown("Intro2"));
  EXPECT_NEAR(carX(), startX, 0.3f);
  input->setButtonHeld("Gas", false);

  ASSERT_TRUE(waitForHandOver(30)) << "no countdown while the dead approach, and one of them arrives";
  EXPECT_TRUE(shown("Controls"));
  EXPECT_FALSE(shown("IntroPanel"));
  EXPECT_FALSE(shown("CutScene"));
  EXPECT_TRUE(gc->_car->getComponent<carController>()->enabled());
  EXPECT_EQ(gc->_cam_follow->target.get(), gc->_car.get());
  input->setButtonHeld("Gas", true);
  frames(120);
  EXPECT_GT(carX(), startX + 2) << "the player drives";
}

TEST_F(IntroScene, EveryResultEndsTheIntroAndLeavesForTheNextDay) {
  struct Case {
    int result;
    const char* how;
  };
  for (Case c : {Case{0, "the bot drives to the flag"}, Case{1, "the tank runs dry at a stop"},
                 Case{2, "the car stands until the countdown ends"}}) {
    SCOPED_TRACE(c.how);
    store.deleteAll();
    load();
    ASSERT_TRUE(waitForHandOver(30));
    DriverBot* bot = nullptr;
    if (c.result == 0) bot = &engine.activeScene().createObject("Bot").addComponent<DriverBot>();
    if (c.result == 1) gc->gaz = 0;
    for (int i = 0; i < 60 * 90 && !gc->result(); ++i) frames(1);
    ASSERT_TRUE(gc->result());
    EXPECT_EQ(*gc->result(), c.result);
    if (bot) bot->setEnabled(false);
    frames(30);
    EXPECT_TRUE(shown("ScoreMenu"));
    EXPECT_FALSE(shown("GameOverTimer"));
    EXPECT_EQ(store.getInt("days"), 1);
    pressGarage();
    // Without a garage in this build the way out starts the intro again, now as a plain run.
    if (engine.activeSceneIndex() == 8) {
      intro = engine.activeScene().findObjectOfType<Intro>();
      ASSERT_TRUE(intro);
      EXPECT_TRUE(intro->isStart);
      EXPECT_TRUE(shown("Controls"));
    } else {
      EXPECT_EQ(engine.activeSceneIndex(), 2);
    }
  }
}

}  // namespace
}  // namespace um
