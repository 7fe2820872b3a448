// A headless device that draws only what is read back gives the picture an every-frame device draws.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"

using namespace um;

namespace {

struct Mover : Component {
  // The step ignores the frame time, so two worlds that have run the same number of frames hold
  // the box at the same place.
  void update() override { transform().translate({0.5f, 0, 0}); }
};

struct World {
  Engine engine;
  RenderDevice* device;
  explicit World(bool onDemand) {
    RenderDeviceOptions o{true, 160, 90};
    o.drawOnDemand = onDemand;
    device = &engine.emplaceSystem<RenderDevice>(o);
    engine.loadSceneNow([](Scene& s) {
      auto& cam = s.createObject("Main Camera");
      cam.tag = "MainCamera";
      // A half height of 4.5 units on 90 pixels makes 10 pixels a unit, so the view spans x -8 to
      // 8 and the box stays inside it for the whole test.
      cam.addComponent<Camera>().orthographicSize = 4.5f;
      auto& box = s.createObject("box");
      box.transform().setPosition({-6, 0, 0});
      box.addComponent<SpriteRenderer>().sprite =
          MeshBuilder().rect({-1, -1}, {1, 1}, Color{1, 0.5f, 0, 1}).build("box");
      box.addComponent<Mover>();
    });
  }
};

}  // namespace

TEST(DrawOnDemand, SkipsUnreadFramesAndDrawsTheCurrentOneWhenRead) {
  World every(false), lazy(true);
  // Ten updates carry the box from x = -6 to x = -1, so a picture left from an earlier frame could
  // not match.
  for (int i = 0; i < 10; ++i) {
    every.engine.frame(1 / 60.f);
    lazy.engine.frame(1 / 60.f);
  }
  EXPECT_TRUE(every.device->lastFrameDrawn());
  EXPECT_FALSE(lazy.device->lastFrameDrawn());
  Image a = every.device->readFrame();
  // This read is what makes the lazy device draw, so the undrawn check has to stand before it.
  Image b = lazy.device->readFrame();
  EXPECT_TRUE(lazy.device->lastFrameDrawn());
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  EXPECT_EQ(a.rgba, b.rgba) << "the late picture shows the box where it is now";
  // The camera still knows the output size for screen conversions on undrawn frames.
  lazy.engine.frame(1 / 60.f);
  const Camera* cam = Camera::main(lazy.engine);
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->outputWidth, 160);
}
