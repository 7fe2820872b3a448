/*
 * Lets a test draw through a running engine and read the result back pixel by pixel. SetUp loads a
 * scene with one camera over black. A test then adds sprites to the active scene, steps a frame
 * and compares single pixels of the image.
 */
#pragma once
// A headless engine with an offscreen device and a camera: 200 x 100 pixels, 10 pixels per unit,
// world origin at the centre (pixel 100, 50).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace um::test {

struct Rgba {
  // Ints, because bytes would stream as characters in a failure message.
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Rgba& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

struct RenderFixture : ::testing::Test {
  Engine engine;
  // Must stay below engine: members initialise in declaration order, and this one is made from it.
  RenderDevice& device = engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 200, 100});
  Camera* camera = nullptr;

  void SetUp() override {
    ASSERT_TRUE(device.ok());
    engine.loadSceneNow([this](Scene& s) {
      auto& cam = s.createObject("Main Camera");
      cam.tag = "MainCamera";
      camera = &cam.addComponent<Camera>();
      // Half the view height: 10 units over 100 pixels gives 10 pixels per unit.
      camera->orthographicSize = 5;
      camera->backgroundColor = Color::black();
    });
  }
  SpriteRenderer& sprite(SpritePtr spr, Vec3 pos, Color tint = Color::white(), int order = 0) {
    auto& o = engine.activeScene().createObject("sprite");
    o.transform().setPosition(pos);
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = std::move(spr);
    r.color = tint;
    r.sortingOrder = order;
    return r;
  }
  static SpritePtr square(float half, Color c) { return MeshBuilder().rect({-half, -half}, {half, half}, c).build("square"); }
  Image frame() {
    engine.frame(1.0f / 60);
    return device.readFrame();
  }
  static Rgba at(const Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace um::test
