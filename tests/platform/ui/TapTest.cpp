// Real window events, as SDL delivers them, on a button in the middle of the screen: every kind of
// press a player makes clicks exactly once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

using namespace um;
using namespace um::ui;

namespace {

// The which value tells a real mouse, 0 here, from the mouse events SDL makes out of touches,
// which carry SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// Finger positions are fractions of the window, not pixels: (0.5, 0.5) is (640, 360) at 1280x720.
// The fixed ids make a down and a later up belong to the same finger.
SDL_Event finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(Taps, EveryKindOfPressClicksOnce) {
  // SDL can report one touch twice, as a finger and as a mouse. The last two cases send both, with
  // the mirrored release or the whole mirrored press arriving in a later frame, and still expect a
  // single click.
  const Uint32 touchMouse = SDL_TOUCH_MOUSEID;
  struct Case {
    const char* what;
    std::vector<std::vector<SDL_Event>> frames;  // the events that arrive before each frame
  } cases[] = {
      {"a click over two frames", {{mouseMove(640, 360), mouseButton(true, 640, 360)}, {mouseButton(false, 640, 360)}}},
      {"press and release inside one frame", {{mouseMove(640, 360), mouseButton(true, 640, 360), mouseButton(false, 640, 360)}}},
      {"a press that moves a little", {{mouseMove(640, 360), mouseButton(true, 640, 360)}, {mouseMove(645, 363)},
                                       {mouseButton(false, 645, 363)}}},
      {"a touch that SDL mirrors onto the mouse",
       {{finger(SDL_FINGERDOWN, 0.5f, 0.5f), mouseMove(640, 360, touchMouse), mouseButton(true, 640, 360, touchMouse)},
        {finger(SDL_FINGERUP, 0.5f, 0.5f)},
        {mouseButton(false, 640, 360, touchMouse)}}},
      {"a quick touch whose mirrored mouse press comes a frame late",
       {{finger(SDL_FINGERDOWN, 0.5f, 0.5f)},
        {finger(SDL_FINGERUP, 0.5f, 0.5f)},
        {mouseMove(640, 360, touchMouse), mouseButton(true, 640, 360, touchMouse), mouseButton(false, 640, 360, touchMouse)}}},
  };
  // A new engine for each case keeps a press left over from one from reaching the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    auto* input = &engine.emplaceSystem<Input>(InputOptions{true});
    RenderDeviceOptions ro;
    ro.drawOnDemand = true;
    engine.emplaceSystem<RenderDevice>(ro);
    auto* ui = &engine.emplaceSystem<UiSystem>(engine);
    ui->useInput(*input);
    ui->setScreenSize(1280, 720);
    Button* button = nullptr;
    engine.loadSceneNow([&](Scene& s) {
      button = &createButton(createCanvas(s).gameObject(), "Go", "GO", {0.5f, 0.5f}, {0, 0}, {200, 80});
    });
    int clicks = 0;
    button->onClick.addListener([&] { ++clicks; });
    // Drops what building the window and earlier cases left in the queue. It has to come after the
    // setup and before the first push.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const auto& events : c.frames) {
      // The event is copied because SDL_PushEvent takes a non-const pointer; a result of 1 means
      // it was queued and not filtered out.
      for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      engine.frame(1.0f / 60);
    }
    // Idle frames give a late second click the chance to appear before the count is checked.
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(clicks, 1);
  }
}

}  // namespace
