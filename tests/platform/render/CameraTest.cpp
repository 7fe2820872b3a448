#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace um {
namespace {

struct CameraCase {
  int width, height;
  float size;
  Vec2 camPos;
  Vec2 world;
  Vec2 screen;
};

TEST(Camera, ConversionsAtSeveralSizes) {
  // ppu = height / (2 * size); the camera position maps to the output centre, world y goes up.
  const CameraCase cases[] = {
      {1280, 720, 5, {0, 0}, {0, 0}, {640, 360}},
      {1280, 720, 5, {0, 0}, {1, 1}, {712, 288}},
      {1280, 720, 10, {3, -2}, {3, 8}, {640, 0}},
      {800, 600, 3, {0, 0}, {-4, -3}, {0, 600}},
      {1080, 1920, 8, {100, 5}, {101, 5}, {660, 960}},   // portrait
      {2560, 1080, 4.5f, {0, 0}, {-10, 0}, {80, 540}},  // ultra-wide
      {640, 360, 2, {0, 0}, {-20, 0}, {-1480, 180}},  // far off screen still converts
  };
  Engine engine;
  engine.loadSceneNow([](Scene&) {});
  for (const auto& c : cases) {
    auto& obj = engine.activeScene().createObject("cam");
    auto& cam = obj.addComponent<Camera>();
    cam.orthographicSize = c.size;
    obj.transform().setPosition({c.camPos.x, c.camPos.y, -10});
    Vec2 s = cam.worldToScreen(c.world, c.width, c.height);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.width << "x" << c.height;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.width << "x" << c.height;
    Vec2 w = cam.screenToWorld(c.screen, c.width, c.height);
    EXPECT_NEAR(w.x, c.world.x, 1e-3);
    EXPECT_NEAR(w.y, c.world.y, 1e-3);
    EXPECT_NEAR(cam.halfWidth(c.width, c.height), c.size * c.width / c.height, 1e-4);
    engine.activeScene().destroy(obj);
  }
}

TEST(Camera, RotationTurnsTheView) {
  Engine engine;
  engine.loadSceneNow([](Scene& s) {
    auto& o = s.createObject("cam");
    o.addComponent<Camera>().orthographicSize = 5;
    o.transform().setRotation(90);
  });
  Camera* cam = engine.activeScene().findObjectOfType<Camera>();
  ASSERT_NE(cam, nullptr);
  // Turned 90 degrees counter-clockwise: its up is the world's -x, so +x points down on screen.
  Vec2 s = cam->worldToScreen({1, 0}, 1000, 1000);
  EXPECT_NEAR(s.x, 500, 1e-3);
  EXPECT_NEAR(s.y, 600, 1e-3);
}

TEST(Camera, MainPrefersTheTaggedCamera) {
  Engine engine;
  engine.loadSceneNow([](Scene& s) {
    s.createObject("other").addComponent<Camera>();
    auto& main = s.createObject("main");
    main.tag = "MainCamera";
    main.addComponent<Camera>().orthographicSize = 7;
  });
  ASSERT_NE(Camera::main(engine), nullptr);
  EXPECT_EQ(Camera::main(engine)->orthographicSize, 7);
  engine.activeScene().findByName("main")->setActive(false);
  ASSERT_NE(Camera::main(engine), nullptr);
  EXPECT_EQ(Camera::main(engine)->gameObject().name, "other");
}

// Which camera is the main one: the enabled camera of the first active object tagged "MainCamera"
// in the scene's order, else the first enabled camera of all.
TEST(Camera, MainIsTheTaggedObjectsEnabledCameraElseTheFirstEnabled) {
  struct Cam {
    const char* name;
    bool tagged, enabled, active;
  };
  struct Case {
    const char* what;
    std::vector<Cam> cams;  // objects in creation order; their cameras are added last to first
    const char* main;       // nullptr: none
  };
  const Case cases[] = {
      {"the tagged one", {{"plain", false, true, true}, {"main", true, true, true}}, "main"},
      {"tagged but disabled", {{"main", true, false, true}, {"plain", false, true, true}}, "plain"},
      {"tagged but inactive", {{"main", true, true, false}, {"plain", false, true, true}}, "plain"},
      {"two tagged: the first created", {{"first", true, true, true}, {"second", true, true, true}}, "first"},
      {"two tagged, the first disabled", {{"first", true, false, true}, {"second", true, true, true}}, "second"},
      {"none enabled", {{"main", true, false, true}, {"plain", false, false, true}}, nullptr},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.loadSceneNow([&](Scene& s) {
      std::vector<SceneObject*> objs;
      for (const Cam& k : c.cams) {
        objs.push_back(&s.createObject(k.name));
        if (k.tagged) objs.back()->tag = "MainCamera";
      }
      for (size_t i = objs.size(); i-- > 0;) {
        objs[i]->addComponent<Camera>().setEnabled(c.cams[i].enabled);
        objs[i]->setActive(c.cams[i].active);
      }
    });
    const Camera* main = Camera::main(engine);
    if (!c.main) {
      EXPECT_EQ(main, nullptr) << c.what;
    } else {
      ASSERT_NE(main, nullptr) << c.what;
      EXPECT_EQ(main->gameObject().name, c.main) << c.what;
    }
  }
}

}  // namespace
}  // namespace um
