// Gamepads through SDL's virtual joysticks: a pad plugged in before the game starts and one plugged
// in while it runs are both found, and their buttons read.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace um {
namespace {

// Joysticks stay reachable while a pad is plugged in: the input system opens and closes its own.
struct Joysticks {
  bool ok = SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) == 0;
  ~Joysticks() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
  }
  int plug() const { return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0); }
};

TEST(Gamepad, APadPluggedInBeforeOrDuringTheGameIsFoundAndReads) {
  struct Case {
    const char* what;
    int plugAtFrame;  // 0: before the input system starts
  };
  for (const Case& c : {Case{"plugged in before the start", 0}, Case{"plugged in while playing", 5}}) {
    SCOPED_TRACE(c.what);
    Joysticks joysticks;
    ASSERT_TRUE(joysticks.ok) << SDL_GetError();
    int device = c.plugAtFrame == 0 ? joysticks.plug() : -1;
    {
      Engine engine;
      Input& input = engine.emplaceSystem<Input>(InputOptions{true});
      engine.loadSceneNow([](Scene&) {});
      for (int frame = 1; frame <= c.plugAtFrame + 10; ++frame) {
        if (frame == c.plugAtFrame) device = joysticks.plug();
        engine.frame(1.0f / 60);
      }
      ASSERT_GE(device, 0) << SDL_GetError();
      ASSERT_EQ(input.gamepadCount(), 1);
      SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
      ASSERT_NE(stick, nullptr) << SDL_GetError();
      ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0) << SDL_GetError();
      engine.frame(1.0f / 60);
      EXPECT_TRUE(input.gamepadButton(0, GamepadButton::A));
      EXPECT_FALSE(input.gamepadButton(0, GamepadButton::B));
    }
    SDL_JoystickDetachVirtual(device);
  }
}

}  // namespace
}  // namespace um
