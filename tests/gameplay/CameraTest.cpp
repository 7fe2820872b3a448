// The follow camera (rigid placement, zoom sequence, a visible shake) and the self-contained shake.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Camera2DFollow.h"
#include "gameplay/CameraShake.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace um::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The pointers are filled inside loadSceneNow and refer to objects of the engine's scene, so they
// are usable as soon as the constructor returns and only while that scene stays loaded. Zoom and
// target are set before the first frame runs.
struct CameraScene {
  Engine engine;
  Camera2DFollow* follow = nullptr;
  Camera* cam = nullptr;
  SceneObject* target = nullptr;

  explicit CameraScene(float zoom = 10) {
    engine.loadSceneNow([&](Scene& s) {
      SceneObject& t = s.createObject("car");
      t.transform().setPosition({100, 5, 0});
      target = &t;
      SceneObject& c = s.createObject("camera");
      c.transform().setPosition({0, 0, -10});
      cam = &c.addComponent<Camera>();
      follow = &c.addComponent<Camera2DFollow>();
      follow->zoom = zoom;
      follow->target = &t;
    });
  }
  Vec3 camPos() const { return follow->transform().position(); }
};

// The offset is 4.5 ahead and 0.5 up: 100 + 4.5 and 5 + 0.5. After the jump to (130, -2) one frame
// must already give 134.5 and -1.5, so any smoothing would fail here.
TEST(Camera2DFollow, SitsAheadAndAboveTheCarAndMovesRigidlyWithIt) {
  CameraScene s;
  s.engine.frame(kFrame);
  EXPECT_EQ(s.camPos(), (Vec3{104.5f, 5.5f, -10}));
  s.target->transform().setPosition({130, -2, 0});
  s.engine.frame(kFrame);
  EXPECT_EQ(s.camPos(), (Vec3{134.5f, -1.5f, -10}));
}

TEST(Camera2DFollow, ZoomsOutInTwentyPassesAndStays) {
  CameraScene s(10);
  std::vector<float> sizes;
  for (int i = 0; i < 40; ++i) {
    s.engine.frame(kFrame);
    // Only a changed size is stored, so frames after the zoom has settled add nothing. Steps of
    // 0.05 from 10 give 20 sizes, the last 10 + 19 * 0.05 = 10.95.
    if (sizes.empty() || sizes.back() != s.cam->orthographicSize) sizes.push_back(s.cam->orthographicSize);
  }
  ASSERT_EQ(sizes.size(), 20u);
  EXPECT_FLOAT_EQ(sizes.front(), 10.0f);
  EXPECT_NEAR(sizes[1], 10.05f, 1e-5f);
  EXPECT_NEAR(sizes.back(), 10.95f, 1e-4f);
}

TEST(Camera2DFollow, ARequestedShakeShowsOnTopOfThePlacementThenStops) {
  CameraScene s;
  s.engine.frame(kFrame);
  s.follow->shakeDuration = 0.1f;
  s.engine.frame(kFrame);
  Vec3 placed{104.5f, 5.5f, -10};
  Vec3 d = s.camPos() - placed;
  EXPECT_GT(Vec2(d.x, d.y).length(), 0.0f) << "the shake must move the picture";
  EXPECT_LE(Vec2(d.x, d.y).length(), s.follow->shakeAmount + 1e-4f);
  EXPECT_FLOAT_EQ(d.z, 0.0f);  // never through the scene plane
  // At 60 frames a second 0.1 s is six frames, so twelve more outlast the shake. The exact match
  // below shows that no jitter is left in the placement.
  for (int i = 0; i < 12; ++i) s.engine.frame(kFrame);
  EXPECT_FLOAT_EQ(s.follow->shakeDuration, 0.0f);
  EXPECT_EQ(s.camPos(), placed);
}

TEST(Camera2DFollow, SwitchedOffItNoLongerMovesWhileTheCarRollsOn) {
  CameraScene s;
  s.engine.frame(kFrame);
  s.follow->setEnabled(false);
  s.target->transform().setPosition({150, 5, 0});
  s.engine.frame(kFrame);
  EXPECT_EQ(s.camPos(), (Vec3{104.5f, 5.5f, -10}));
}

TEST(CameraShake, JittersForItsDurationThenHoldsItsRestPosition) {
  Engine engine;
  CameraShake* shake = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    SceneObject& o = s.createObject("shaken");
    o.transform().setPosition({1, 2, 0});
    shake = &o.addComponent<CameraShake>();
  });
  engine.frame(kFrame);
  shake->shakeDuration = 0.5f;
  int moved = 0, frames = 0;
  Vec3 last = shake->transform().localPosition();
  // The cap of 100 frames ends the loop if the duration never runs down.
  while (shake->shakeDuration > 0 && frames < 100) {
    engine.frame(kFrame);
    ++frames;
    Vec3 p = shake->transform().localPosition();
    if (!(p == last)) ++moved;
    EXPECT_LE((p - Vec3{1, 2, 0}).length(), 0.7f + 1e-4f);
    last = p;
  }
  EXPECT_NEAR(frames, 30, 1);  // half a second of game time
  EXPECT_GT(moved, 20);
  // The rest position is wherever the shake ended; the test does not require a return to (1, 2,
  // 0).
  Vec3 rest = shake->transform().localPosition();
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_EQ(shake->transform().localPosition(), rest);
  // The test never assigns camTransform, so the component must have picked its own object.
  EXPECT_EQ(shake->camTransform.get(), &shake->gameObject());
}

}  // namespace
}  // namespace um::test
