// Full screen on, off and on again in a real (dummy-driver) window: the output size and the canvas
// layout follow every switch, and leaving full screen gives the window its size back.
#include <SDL.h>

#include "UiFixture.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UiSystem.h"

using namespace um;
using namespace um::ui;

namespace {

class FullScreenTest : public test::UiFixture {};

TEST_F(FullScreenTest, TheLayoutFollowsEverySwitch) {
  RenderDeviceOptions o;
  o.headless = false;
  o.width = 640;
  o.height = 480;
  o.vsync = false;
  auto& device = engine.emplaceSystem<RenderDevice>(o);
  ASSERT_TRUE(device.ok()) << SDL_GetError();
  auto& ui = engine.emplaceSystem<UiSystem>(engine);
  device.addOverlay(&ui);
  // Its right and top edges sit 18 canvas units in from the corner, because the offset is measured
  // from that corner.
  RectTransform& pause = widget("Pause", {1, 1}, {-18, -18}, {72, 72});

  SDL_Rect display{};
  // The size to expect in full screen depends on the video driver, so it is read from the display
  // that holds the window.
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(device.window()), &display), 0);
  auto expectLaidOutFor = [&](int w, int h, const char* what) {
    SCOPED_TRACE(what);
    // The switch gets one frame to reach the canvas before anything is measured.
    engine.frame(1.0f / 60);
    EXPECT_EQ(device.width(), w);
    EXPECT_EQ(device.height(), h);
    EXPECT_EQ(canvas->screenWidth(), w);
    EXPECT_EQ(canvas->screenHeight(), h);
    // At 640x480 the scale is 640 / 1280 = 0.5, so the right edge is due at 631 and the top at 9;
    // screen y grows downwards.
    Rect r = pause.screenRect();
    EXPECT_NEAR(r.xMax(), w - 18 * canvas->scaleFactor(), 0.5f) << "the corner control sits in the corner";
    EXPECT_NEAR(r.y, 18 * canvas->scaleFactor(), 0.5f);
  };
  expectLaidOutFor(640, 480, "windowed");
  // The second round starts from a restored window, so a switch that works just once is caught.
  for (int round = 0; round < 2; ++round) {
    device.setFullscreen(true);
    EXPECT_TRUE(device.fullscreen());
    expectLaidOutFor(display.w, display.h, "full screen");
    device.setFullscreen(false);
    EXPECT_FALSE(device.fullscreen());
    int w = 0, h = 0;
    // SDL is asked directly, before the next frame, so this check doesn't rest on the device's own
    // numbers.
    SDL_GetWindowSize(device.window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    expectLaidOutFor(640, 480, "windowed again");
  }
  device.removeOverlay(&ui);
}

}  // namespace
