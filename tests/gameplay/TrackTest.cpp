// Track pieces: the ramp's shape swap, sections that switch on once, the kill zone, the two
// background movers and the wheel upgrade's weight and picture.
#include <gtest/gtest.h>

#include "gameplay/DestroyOut.h"
#include "gameplay/GameController.h"
#include "gameplay/Paralax.h"
#include "gameplay/Parallax.h"
#include "gameplay/Rampa.h"
#include "gameplay/TriggerLoad.h"
#include "gameplay/Wheels.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"

namespace um::test {
namespace {

// Each test builds a small scene in the callback of loadSceneNow, which also hands the test
// pointers to what it made, then steps the engine by hand and reads positions, active flags or
// sprites. The trigger tests let gravity or a set velocity carry boxes through a trigger at the
// origin. The sleeping tests share a section that is already on and only move the camera. The last
// three tests need no moving bodies: a frame or two is enough for the component to do its work.
constexpr float kStep = 0.02f;

struct TrackScene {
  Engine engine;
  TrackScene() { PhysicsWorld::of(engine); }
  // A box that falls from above into whatever the test put at the origin.
  SceneObject& dropBox(Scene& s, const char* name, int layer, const char* tag = "Untagged", float x = 0) {
    SceneObject& o = s.createObject(name);
    o.layer = layer;
    o.tag = tag;
    // Boxes start above the trigger and fall in from rest; x lets a test drop several side by
    // side.
    o.transform().setPosition({x, 3, 0});
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    return o;
  }
  void run(int steps) {
    // Fifty steps make one second: 60 steps are 1.2 s, which at a gravity of 9.81 is a fall of
    // about 7 units, from 3 to -4.
    for (int i = 0; i < steps; ++i) engine.frame(kStep);
  }
};

// The trigger gets no rigid body, so it stays at the origin while things fall through it. The
// object is returned so that the test can add the component it is about.
SceneObject& triggerAt(Scene& s, const char* name, Vec2 size) {
  SceneObject& o = s.createObject(name);
  auto& box = o.addComponent<BoxCollider2D>(size);
  box.setIsTrigger(true);
  return o;
}

struct RampCase {
  int layer;
  bool swaps;
};
class RampaSwap : public ::testing::TestWithParam<RampCase> {};

TEST_P(RampaSwap, OnlyTheCarsTopLayerSwapsTheShapeForGood) {
  TrackScene t;
  Rampa* ramp = nullptr;
  t.engine.loadSceneNow([&](Scene& s) {
    SceneObject& o = triggerAt(s, "ramp", {4, 4});
    auto& a = o.addComponent<PolygonCollider2D>();
    auto& b = o.addComponent<PolygonCollider2D>();
    // Both shapes are thin slivers around y -20, far below where the box gets in the time given,
    // so neither can stop its fall.
    a.setPath(0, {{-10, -20}, {10, -20}, {10, -19}});
    b.setPath(0, {{-10, -20}, {10, -20}, {10, -18}});
    ramp = &o.addComponent<Rampa>();
    ramp->_rampa = {&a, &b};
    t.dropBox(s, "car part", GetParam().layer);
  });
  t.run(1);
  // The test never disables the second shape itself; after one frame the ramp must have done so.
  EXPECT_TRUE(ramp->_rampa[0]->enabled());
  EXPECT_FALSE(ramp->_rampa[1]->enabled());
  t.run(60);  // falls through the trigger and leaves it
  // Read once the box has left the trigger, so a swap that was undone on the way out would fail
  // too.
  EXPECT_EQ(ramp->_rampa[0]->enabled(), !GetParam().swaps);
  EXPECT_EQ(ramp->_rampa[1]->enabled(), GetParam().swaps);
}

INSTANTIATE_TEST_SUITE_P(Track, RampaSwap, ::testing::Values(RampCase{8, false}, RampCase{9, true}));

TEST(TriggerLoad, ASectionSwitchesOnOnceAndStaysOn) {
  TrackScene t;
  SceneObject* section = nullptr;
  TriggerLoad* tl = nullptr;
  Rigidbody2D* car = nullptr;
  t.engine.loadSceneNow([&](Scene& s) {
    SceneObject& o = triggerAt(s, "section trigger", {2, 2});
    section = &s.createObject("section");
    tl = &o.addComponent<TriggerLoad>();
    tl->go = section;
    SceneObject& other = t.dropBox(s, "not the car", 0, "Untagged", 0.3f);
    (void)other;
    car = t.dropBox(s, "car", 8, "Player", -0.3f).getComponent<Rigidbody2D>();
    // Without gravity the car keeps its height and crosses the trigger only when the test gives it
    // a velocity.
    car->setGravityScale(0);
    car->gameObject().transform().setPosition({-6, 0, 0});
  });
  t.run(1);
  EXPECT_FALSE(section->activeSelf());
  t.run(40);  // the other box passes through: nothing
  EXPECT_FALSE(section->activeSelf());
  // 10 units a second over 30 steps of 0.02 s is 6 units, which takes the car from -6 to about the
  // middle of the trigger.
  car->setVelocity({10, 0});
  t.run(30);  // in and out again
  EXPECT_TRUE(section->activeSelf());
  EXPECT_TRUE(tl->active);
  // The same time at the opposite speed brings the car back to about -6, so this leg covers
  // leaving the trigger.
  car->setVelocity({-10, 0});
  t.run(30);  // backs out through it
  EXPECT_TRUE(section->activeSelf());
}

// A switched-on section with a drifting crate and a sign, watched by a camera: the test moves the
// camera away and back.
struct SleepingSection {
  TrackScene t;
  SceneObject* cam = nullptr;
  SceneObject* section = nullptr;
  Ref<SceneObject> crate, sign;
  Rigidbody2D* crateBody = nullptr;
  SleepingSection() {
    t.engine.loadSceneNow([&](Scene& s) {
      cam = &s.createObject("camera");
      cam->tag = "MainCamera";
      cam->addComponent<Camera>();
      SceneObject& o = triggerAt(s, "section trigger", {2, 2});
      section = &s.createObject("section");
      o.addComponent<TriggerLoad>().go = section;
      crate = &s.createObject("crate", section);
      crateBody = &crate->addComponent<Rigidbody2D>();
      crateBody->setGravityScale(0);
      crate->addComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
      sign = &s.createObject("sign", section);
      s.createObject("sign post", sign.get());
    });
    // This frame has to come first, because the trigger switches its section off at the start. The
    // flag and the section are then set by hand to the state a passing car leaves behind.
    t.run(1);
    t.engine.activeScene().findObjectOfType<TriggerLoad>()->active = true;
    section->setActive(true);
    crateBody->setVelocity({1, 0});
  }
  void cameraTo(float x, int frames) {
    cam->transform().setPosition({x, 0, -10});
    t.run(frames);
  }
};

TEST(TriggerLoad, WhatLiesFarBehindTheViewSleepsAndWakesWhenTheViewComesBack) {
  SleepingSection w;
  // 20 steps are 0.4 s, so at 1 unit a second the crate drifts about 0.4, well over the 0.2 asked
  // for.
  w.cameraTo(0, 20);
  float x = w.crate->transform().position().x;
  EXPECT_GT(x, 0.2f);  // drifting
  // A part that rode on (the post) keeps its own object awake; the crate sleeps where it is.
  w.sign->child(0)->transform().setPosition({300, 0, 0});
  w.cameraTo(300, 30);
  EXPECT_FALSE(w.crate->activeSelf());
  EXPECT_TRUE(w.sign->activeSelf());
  EXPECT_TRUE(w.section->activeSelf());  // the section itself stays on
  // Read again, since the crate went on drifting until it fell asleep.
  x = w.crate->transform().position().x;
  w.cameraTo(300, 60);
  EXPECT_EQ(w.crate->transform().position().x, x);  // asleep: no physics
  w.cameraTo(0, 20);
  ASSERT_TRUE(w.crate->activeSelf());
  EXPECT_FLOAT_EQ(w.crateBody->velocity().x, 1);  // goes on as it was
  EXPECT_GT(w.crate->transform().position().x, x + 0.2f);
}

TEST(TriggerLoad, AnotherCarBehindTheViewKeepsWhatIsNearItAwake) {
  SleepingSection w;
  // The opponent stands at the origin, near the crate, and has nothing but its tag to be known by.
  SceneObject& opponent = w.t.engine.activeScene().createObject("opponent");
  opponent.tag = "Player";
  w.cameraTo(300, 30);
  EXPECT_TRUE(w.crate->activeSelf());
  opponent.transform().setPosition({300, 0, 0});  // it drove on as well
  w.cameraTo(300, 30);
  EXPECT_FALSE(w.crate->activeSelf());
}

TEST(TriggerLoad, AnObjectInTheMiddleOfASequenceStaysAwake) {
  struct Waits : Component {
    void start() override {
      // The lambda captures nothing, so the coroutine can outlive the lambda object, which is gone
      // at the end of this statement.
      startSequence([]() -> Task { co_await WaitSeconds{5}; }());
    }
  };
  SleepingSection w;
  w.crate->addComponent<Waits>();
  w.cameraTo(300, 30);
  EXPECT_TRUE(w.crate->activeSelf());
  EXPECT_FALSE(w.sign->activeSelf());
  // With the 30 frames before, this makes 280 steps or 5.6 s, past the 5 s wait with some time
  // left to fall asleep.
  w.cameraTo(300, 250);  // the wait is over
  EXPECT_FALSE(w.crate->activeSelf());
}

TEST(DestroyOut, RemovesFallenPropsButNotTheCar) {
  TrackScene t;
  // A Ref turns false when its object is destroyed, where a plain pointer would dangle.
  Ref<SceneObject> crate, tnt, car;
  t.engine.loadSceneNow([&](Scene& s) {
    triggerAt(s, "kill zone", {20, 2}).addComponent<DestroyOut>();
    crate = &t.dropBox(s, "crate", 0, "Crate", -3);
    tnt = &t.dropBox(s, "tnt", 0, "Tnt", 0);
    // The car differs from the props in both layer and tag, so this test does not tell which of
    // the two spares it.
    car = &t.dropBox(s, "car", 8, "Player", 3);
  });
  t.run(60);
  EXPECT_FALSE(crate);
  EXPECT_FALSE(tnt);
  EXPECT_TRUE(car);
}

TEST(Paralax, LayersDriftAgainstTheCameraByTheirFactor) {
  Engine engine;
  SceneObject* cam = nullptr;
  std::vector<SceneObject*> layers;
  engine.loadSceneNow([&](Scene& s) {
    cam = &s.createObject("camera");
    auto& p = s.createObject("paralax").addComponent<Paralax>();
    p._cam = cam;
    for (int i = 0; i < 4; ++i) {
      layers.push_back(&s.createObject("layer"));
      p.layers.emplace_back(layers.back());
    }
  });
  engine.frame(1.0f / 60);
  cam->transform().setPosition({100, 0, 0});
  engine.frame(1.0f / 60);
  // The camera moved 100 units and the layers began at 0, so each position reads as a percentage:
  // 2.5, 7.5, 27.5 and 77.5, by order in the list.
  EXPECT_NEAR(layers[0]->transform().position().x, -2.5f, 1e-4f);
  EXPECT_NEAR(layers[1]->transform().position().x, -7.5f, 1e-4f);
  EXPECT_NEAR(layers[2]->transform().position().x, -27.5f, 1e-4f);
  EXPECT_NEAR(layers[3]->transform().position().x, -77.5f, 1e-4f);
}

TEST(Parallax, AStripGrowsWithItsX) {
  Engine engine;
  SpriteRenderer* sr = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    SceneObject& o = s.createObject("strip");
    o.transform().setPosition({20, 0, 0});
    sr = &o.addComponent<SpriteRenderer>();
    o.addComponent<Parallax>().speed = 2;
  });
  engine.frame(1.0f / 60);
  EXPECT_EQ(sr->size, (Vec2{480, 11}));
}

TEST(Wheels, TheWheelLevelAddsMassAndPicksThePicture) {
  Engine engine;
  PhysicsWorld::of(engine);
  Rigidbody2D* body = nullptr;
  SpriteRenderer* sr = nullptr;
  std::vector<SpritePtr> pics;
  // Each picture is a sprite of its own, so comparing pointers tells which one was picked.
  for (int i = 0; i < 5; ++i) pics.push_back(MeshBuilder().circle({0, 0}, 1, Color::black()).build("w" + std::to_string(i)));
  engine.loadSceneNow([&](Scene& s) {
    auto& gc = s.createObject("gc").addComponent<GameController>();
    gc.upgrade = {0, 0, 0, 0, 3};
    gc.isEditor = true;  // a short start-up
    SceneObject& w = s.createObject("wheel");
    body = &w.addComponent<Rigidbody2D>();
    body->setMass(2);
    sr = &w.addComponent<SpriteRenderer>();
    w.addComponent<Wheels>().wh_sprites = pics;
  });
  engine.frame(1.0f / 60);
  // The last upgrade entry, 3, is the wheel level: a mass of 2 becomes 5, and the picture is the
  // one at index 3.
  EXPECT_FLOAT_EQ(body->mass(), 5.0f);
  EXPECT_EQ(sr->sprite, pics[3]);
}

}  // namespace
}  // namespace um::test
