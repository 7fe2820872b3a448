/*
 * Feeds hand-made events to the input system and checks what a caller can read after each frame.
 * The tests share one pattern: events are queued, an engine frame takes them in, and only then are
 * the getters asked. Held state carries over from frame to frame, while key edges, wheel movement
 * and typed text are gone one frame later.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace um {
namespace {

struct InputFixture : ::testing::Test {
  Engine engine;
  // Bound to the system the engine has just created, so engine must stay declared above it:
  // members are initialised in that order.
  Input& input = engine.emplaceSystem<Input>(InputOptions{false});
  void SetUp() override { engine.loadSceneNow([](Scene&) {}); }
  void frame() { engine.frame(1.0f / 60); }
  void key(Key k, bool down) { input.queueEvent({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k}); }
};

TEST_F(InputFixture, KeyEdgesLastOneFrame) {
  key(Key::Space, true);
  frame();
  EXPECT_TRUE(input.getKeyDown(Key::Space));
  EXPECT_TRUE(input.getKey(Key::Space));
  EXPECT_FALSE(input.getKeyUp(Key::Space));
  frame();
  EXPECT_FALSE(input.getKeyDown(Key::Space));
  EXPECT_TRUE(input.getKey(Key::Space));
  key(Key::Space, false);
  frame();
  EXPECT_FALSE(input.getKey(Key::Space));
  EXPECT_TRUE(input.getKeyUp(Key::Space));
  frame();
  EXPECT_FALSE(input.getKeyUp(Key::Space));
}

// Both events are taken in by the same frame, so the key has a down and an up edge but is not
// held; code that asks getKey alone does not see the tap.
TEST_F(InputFixture, TapInsideOneFrameIsSeen) {
  key(Key::Delete, true);
  key(Key::Delete, false);
  frame();
  EXPECT_TRUE(input.getKeyDown(Key::Delete));
  EXPECT_TRUE(input.getKeyUp(Key::Delete));
  EXPECT_FALSE(input.getKey(Key::Delete));
}

TEST_F(InputFixture, DefaultKeysHoldTheButtons) {
  struct Case {
    Key key;
    const char* button;
  } cases[] = {{Key::Right, "Gas"}, {Key::D, "Gas"}, {Key::Up, "Nitro"}, {Key::W, "Nitro"},
               {Key::LeftShift, "Nitro"}, {Key::Left, "Rot_l"}, {Key::A, "Rot_l"}, {Key::Down, "Rot_r"},
               {Key::S, "Rot_r"}};
  for (const auto& c : cases) {
    key(c.key, true);
    frame();
    for (const auto& name : KeyBindings::buttonNames())
      EXPECT_EQ(input.getButton(name), name == c.button) << keyName(c.key) << " " << name;
    EXPECT_TRUE(input.getButtonDown(c.button));
    key(c.key, false);
    frame();
    EXPECT_FALSE(input.getButton(c.button));
    EXPECT_TRUE(input.getButtonUp(c.button));
  }
}

TEST_F(InputFixture, AxesFromKeysAndWheel) {
  key(Key::Right, true);
  key(Key::Up, true);
  input.queueEvent({InputEvent::Type::Wheel, Key::Unknown, 0, {}, 2});
  frame();
  EXPECT_EQ(input.getAxis("Horizontal"), 1);
  EXPECT_EQ(input.getAxis("Vertical"), 1);
  // A wheel event of 2 reads as 0.2, a tenth of the queued amount.
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.2f);
  // Right is still held from the first frame, so Left joins it and 1 - 1 gives 0.
  key(Key::Left, true);
  frame();
  EXPECT_EQ(input.getAxis("Horizontal"), 0);  // both ways at once cancel
  EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0);
  EXPECT_EQ(input.getAxis("No such axis"), 0);
}

TEST_F(InputFixture, TypedTextLastsOneFrame) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = "Zo";
  input.queueEvent(e);
  e.text = "\xc3\xa9";  // e with an accent, two bytes
  input.queueEvent(e);
  frame();
  EXPECT_EQ(input.inputString(), "Zo\xc3\xa9");
  frame();
  EXPECT_EQ(input.inputString(), "");
}

TEST_F(InputFixture, QuitEventAsksTheEngineToQuit) {
  input.queueEvent({InputEvent::Type::Quit});
  frame();
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace um
