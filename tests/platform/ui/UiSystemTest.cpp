// The UI joined to the frame: pointers and keys from the input system reach the widgets.
#include "platform/input/Input.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace um;
using namespace um::ui;

// Builds an engine whose input system feeds the UI system, with one button and one text field on a
// canvas. Tests queue events and then run a frame; nothing reaches a widget until that frame.
class UiSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InputOptions o;
    o.pollWindow = false;
    input = &engine.emplaceSystem<Input>(o);
    ui = &engine.emplaceSystem<UiSystem>(engine);
    ui->useInput(*input);
    ui->setScreenSize(1920, 1080);
    engine.loadSceneNow([this](Scene& s) {
      Canvas& c = createCanvas(s);
      button = &createButton(c.gameObject(), "Go", "GO", {0.5f, 0.5f}, {0, 200}, {200, 80});
      field = &createTextField(c.gameObject(), "Name", "Name", {0.5f, 0.5f}, {0, -100}, {400, 60});
    });
    button->onClick.addListener([this] { ++clicks; });
  }
  // The finger number matters for touches, where the press and its release must carry the same
  // one; mouse events leave it at 0.
  void send(InputEvent::Type type, Vec2 pos, int64_t finger = 0) {
    InputEvent e;
    e.type = type;
    e.position = pos;
    e.fingerId = finger;
    input->queueEvent(e);
  }
  void key(Key k, bool down = true) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.key = k;
    input->queueEvent(e);
  }
  void frame() { engine.frame(1.0f / 60); }

  Engine engine;
  Input* input = nullptr;
  UiSystem* ui = nullptr;
  Button* button = nullptr;
  TextField* field = nullptr;
  int clicks = 0;
};

TEST_F(UiSystemTest, MouseAndTouchesClickThroughTheFrame) {
  // The button sits 200 units above the middle: at 1.5 pixels a unit, 300 pixels up.
  Vec2 at{960, 540 - 300};
  send(InputEvent::Type::MouseMove, at);
  send(InputEvent::Type::MouseDown, at);
  frame();
  send(InputEvent::Type::MouseUp, at);
  frame();
  EXPECT_EQ(clicks, 1);
  send(InputEvent::Type::TouchDown, at, 77);
  frame();
  send(InputEvent::Type::TouchUp, at, 77);
  frame();
  frame();
  EXPECT_EQ(clicks, 2);
  // A press off the button does nothing.
  send(InputEvent::Type::MouseDown, {10, 10});
  frame();
  send(InputEvent::Type::MouseUp, {10, 10});
  frame();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiSystemTest, TypingReachesTheFocusedField) {
  // The field sits 100 units below the middle, which is 150 pixels at 1.5 pixels a unit. Screen y
  // grows downwards, so the offset is added here, while the button's was subtracted.
  Vec2 at{960, 540 + 150};
  key(Key::B);  // nothing is focused: no text
  frame();
  key(Key::B, false);
  send(InputEvent::Type::MouseDown, at);
  frame();
  send(InputEvent::Type::MouseUp, at);
  frame();
  ASSERT_TRUE(field->isFocused());
  // Shift is still down in the frame that takes B, which gives the capital. It is let go before O
  // is pressed, so that letter stays small.
  key(Key::LeftShift);
  key(Key::B);
  frame();
  key(Key::LeftShift, false);
  key(Key::B, false);
  key(Key::O);
  key(Key::Num7);
  frame();
  key(Key::O, false);
  key(Key::Num7, false);
  key(Key::X);
  frame();
  key(Key::X, false);
  // Takes back the x typed a frame earlier, leaving Bo7. Return then ends the edit and adds no
  // character.
  key(Key::Backspace);
  frame();
  key(Key::Backspace, false);
  key(Key::Return);
  frame();
  EXPECT_EQ(field->text(), "Bo7");
  EXPECT_FALSE(field->isFocused());
}
