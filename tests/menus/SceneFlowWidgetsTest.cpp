/*
 * Tests small menu components in scenes built by hand, without the real menu content. They cover
 * the game services panel for a signed-in and a signed-out player, the trigger that restarts the
 * title demo, the tutorial flag in the store, and the tutorial panel that stops the game clock. A
 * test creates its own engine, wires the component's public fields inside the scene builder, then
 * calls methods or runs frames and reads the result from the widgets, the store or the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/StoreKeys.h"
#include "menus/MainMenuEvents.h"
#include "menus/MainMenuFinish.h"
#include "menus/Tutorial.h"
#include "menus/TutorialPanel.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/GameServices.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace um {
namespace {

TEST(GameServicesPanel, ButtonsRespondOnlyForASignedInPlayer) {
  for (const char* user : {"", "Ana"}) {
    SCOPED_TRACE(user);
    Engine engine;
    GameServices services{user};
    engine.provide<GameServices>(&services);
    MainMenuEvents* events = nullptr;
    ui::Button* achievements = nullptr;
    ui::Outline* outline = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      events = &s.createObject("Events").addComponent<MainMenuEvents>();
      auto& b = s.createObject("Achievements");
      achievements = &b.addComponent<ui::Button>();
      outline = &b.addComponent<ui::Outline>();
      events->buttons = {achievements, &s.createObject("Leaderboards").addComponent<ui::Button>()};
      events->outline_buttons = {outline};  // fewer outlines than buttons: the rest have none
      events->signInButtonText = &s.createObject("SignIn").addComponent<ui::Text>();
      events->authStatus = &s.createObject("Status").addComponent<ui::Text>();
    });
    engine.frame(1.0f / 60.0f);
    // The expected state comes from the service itself, so both names run through the same checks.
    bool in = services.signedIn();
    EXPECT_EQ(events->authStatus->text, in ? "Signed in as: Ana" : "");
    EXPECT_EQ(achievements->interactable(), in);
    EXPECT_EQ(events->buttons[1]->interactable(), in);
    EXPECT_EQ(outline->enabled(), in);
    // The callback goes by its argument, not by the service: with the empty name the status still
    // reads "Signed in as: " with nothing after it.
    events->SignInCallback(true);
    EXPECT_EQ(events->signInButtonText->text, "Sign out");
    EXPECT_EQ(events->authStatus->text, std::string("Signed in as: ") + user);
    events->SignInCallback(false);
    EXPECT_EQ(events->signInButtonText->text, "Sign in");
    EXPECT_EQ(events->authStatus->text, "Sign-in failed");
  }
}

TEST(MenuDemo, OnlyTheDemoCarOnItsLayerStartsTheDemoOver) {
  Engine engine;
  // Called for its effect on the engine alone, before the scene adds its colliders; the result is
  // not needed.
  PhysicsWorld::of(engine);
  MainMenuFinish* finish = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    auto& f = s.createObject("Finish");
    f.transform().setPosition({5, 0, 0});
    f.addComponent<BoxCollider2D>(Vec2{1, 4}).setIsTrigger(true);
    finish = &f.addComponent<MainMenuFinish>();
    // The builder names the new copy "DemoCar" like the first one, so the count by name at the end
    // would find both if the old one stayed.
    finish->car = {"demo_car", [](SceneObject& r) { r.name = "DemoCar"; }};
    finish->level = {"demo_level", [](SceneObject& r) { r.name = "DemoLevel"; }};
    finish->cur_car = &s.createObject("DemoCar");
    finish->cur_level = &s.createObject("DemoLevel");
  });
  // Places a small body inside the finish trigger. Without gravity it stays there, and the three
  // frames give physics time to report the contact and the restart time to finish.
  auto drop = [&](int layer) {
    SceneObject& o = engine.activeScene().createObject("Body");
    o.layer = layer;
    o.transform().setPosition({5, 0, 0});
    o.addComponent<Rigidbody2D>().setGravityScale(0);
    o.addComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60.0f);
  };
  // Kept just to compare addresses: the restart destroys this object, so the pointer must not be
  // followed afterwards.
  SceneObject* firstCar = finish->cur_car.get();
  drop(8);
  EXPECT_EQ(finish->restarts(), 0) << "layer 8 does not restart the demo";
  drop(9);
  EXPECT_EQ(finish->restarts(), 1);
  EXPECT_TRUE(finish->cur_car);
  EXPECT_NE(finish->cur_car.get(), firstCar);
  int cars = 0;
  for (SceneObject* o : engine.activeScene().objects()) cars += o->name == "DemoCar";
  EXPECT_EQ(cars, 1) << "the old copy is gone";
}

TEST(TutorialFlag, WrittenOnlyTheFirstTime) {
  Engine engine;
  PreferenceStore store{":memory:"};
  engine.provide<PreferenceStore>(&store);
  Tutorial* t = nullptr;
  engine.loadSceneNow([&](Scene& s) { t = &s.createObject("Tutorial").addComponent<Tutorial>(); });
  t->StartTutorial();
  EXPECT_EQ(store.getInt("tutorial"), 1);
  // 7 is a value StartTutorial does not write itself, so a second write of 1 would show.
  store.setInt("tutorial", 7);  // whatever is there stays
  t->StartTutorial();
  EXPECT_EQ(store.getInt("tutorial"), 7);
}

TEST(TutorialPanelPause, StopsTheClockWhileShownAndRestoresNormalSpeedWhenClosed) {
  struct Case {
    const char* how;
    float before;
    bool bySpace;
  };
  // The slow-motion case starts at 0.25 and still expects 1 after closing: the panel sets normal
  // speed and does not bring back the earlier one.
  for (Case c : {Case{"by its control", 1.0f, false}, Case{"by Space", 1.0f, true},
                 Case{"after slow motion", 0.25f, false}}) {
    SCOPED_TRACE(c.how);
    Engine engine;
    Input& input = engine.emplaceSystem<Input>(InputOptions{false});
    bool closed = false;
    TutorialPanel* panel = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      auto& o = s.createObject("Tutorial");
      // Switched off before the component is added, so the panel does not stop the clock until the
      // test shows it.
      o.setActive(false);
      panel = &o.addComponent<TutorialPanel>();
      panel->onClose = [&closed] { closed = true; };
    });
    engine.time().timeScale = c.before;
    engine.frame(1.0f / 60.0f);
    panel->gameObject().setActive(true);
    // No frame runs between showing the panel and this check, so the clock must stop on activation
    // itself.
    EXPECT_EQ(engine.time().timeScale, 0);
    double t0 = engine.time().gameTime;
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
    EXPECT_EQ(engine.time().gameTime, t0) << "the game clock stands";
    if (c.bySpace) {
      // A queued key is handled in the next frame, which also shows that the panel still reads
      // input while game time stands still.
      input.queueEvent({InputEvent::Type::KeyDown, Key::Space});
      engine.frame(1.0f / 60.0f);
    } else {
      panel->CloseTutorial();
    }
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(closed);
  }
}

}  // namespace
}  // namespace um
