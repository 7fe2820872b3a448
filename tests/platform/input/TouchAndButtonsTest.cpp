/*
 * Checks touches and the on-screen buttons they hold. Queued finger and mouse events become touch
 * phases and button states when the rig runs a frame, so each step queues first, runs a frame and
 * then reads. A button is held while a finger or the pressed mouse is inside its rect, or while
 * code holds it, and its edges follow from that state changing between frames.
 */
#include "InputFixture.h"

namespace um::test {
namespace {

using T = InputEvent::Type;

TEST(Touch, PhasesAndMovementFollowTheFinger) {
  InputRig rig;
  rig.touch(T::TouchDown, 7, {100, 100});
  rig.frame();
  ASSERT_EQ(rig.input.touchCount(), 1);
  EXPECT_EQ(rig.input.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(rig.input.getTouch(0).fingerId, 7);
  rig.frame();
  EXPECT_EQ(rig.input.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(rig.input.getTouch(0).deltaPosition, Vec2{});
  rig.touch(T::TouchMove, 7, {110, 95});
  // Both moves fall in one frame and are reported as one: from (100, 100) to (130, 90) the delta
  // is (30, -10), not just the last step of (20, -5).
  rig.touch(T::TouchMove, 7, {130, 90});
  rig.frame();
  EXPECT_EQ(rig.input.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(rig.input.getTouch(0).deltaPosition, (Vec2{30, -10}));  // whole movement since last frame
  EXPECT_EQ(rig.input.getTouch(0).position, (Vec2{130, 90}));
  rig.touch(T::TouchUp, 7, {130, 90});
  rig.frame();
  // A lifted finger is still listed for one frame, so that a reader can see the Ended phase before
  // the touch goes away.
  ASSERT_EQ(rig.input.touchCount(), 1);
  EXPECT_EQ(rig.input.getTouch(0).phase, TouchPhase::Ended);
  rig.frame();
  EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(Touch, TwoFingersKeepTheirOrderAndCancelEndsThemAll) {
  InputRig rig;
  rig.touch(T::TouchDown, 1, {10, 10});
  rig.frame();
  rig.touch(T::TouchDown, 2, {50, 50});
  rig.frame();
  ASSERT_EQ(rig.input.touchCount(), 2);
  EXPECT_EQ(rig.input.getTouch(0).fingerId, 1);
  EXPECT_EQ(rig.input.getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(rig.input.getTouch(1).phase, TouchPhase::Began);
  // Finger id -1 matches neither finger, yet both are cancelled: the event ends all touches. They
  // too stay listed for one frame.
  rig.touch(T::TouchCancel, -1, {});
  rig.frame();
  ASSERT_EQ(rig.input.touchCount(), 2);
  EXPECT_EQ(rig.input.getTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(rig.input.getTouch(1).phase, TouchPhase::Canceled);
  rig.frame();
  EXPECT_EQ(rig.input.touchCount(), 0);
  // Moves or lifts of a finger that is not down change nothing.
  rig.touch(T::TouchMove, 9, {1, 1});
  rig.touch(T::TouchUp, 9, {1, 1});
  rig.frame();
  EXPECT_EQ(rig.input.touchCount(), 0);
}

TEST(Buttons, ATouchOrTheMouseOnTheImageHoldsIt) {
  InputRig rig;
  // The rect is x, y, width and height. Gas covers x from 1100 up to but not including 1100 + 140
  // = 1240, so a point at 1240 misses it while the corner (1100, 560) hits.
  rig.input.setButtonRect("Gas", {1100, 560, 140, 140});
  rig.input.setButtonRect("Rot_l", {40, 560, 140, 140});
  struct Case {
    const char* what;
    Vec2 at;
    bool gas, rot;
  } cases[] = {
      {"inside gas", {1150, 600}, true, false},
      {"top-left corner counts", {1100, 560}, true, false},
      {"right edge is outside", {1240, 600}, false, false},
      {"inside tilt", {100, 650}, false, true},
      {"between the buttons", {640, 600}, false, false},
  };
  for (const auto& c : cases) {
    rig.touch(T::TouchDown, 3, c.at);
    rig.frame();
    EXPECT_EQ(rig.input.getButton("Gas"), c.gas) << c.what;
    EXPECT_EQ(rig.input.getButton("Rot_l"), c.rot) << c.what;
    // The finger is lifted before the mouse part begins; otherwise it would still hold the button
    // and hide what the mouse does.
    rig.touch(T::TouchUp, 3, c.at);
    rig.frame();
    EXPECT_FALSE(rig.input.getButton("Gas")) << c.what;
    // The mouse: held only while its main button is down.
    rig.mouse(T::MouseMove, c.at);
    rig.frame();
    EXPECT_FALSE(rig.input.getButton("Gas"));
    rig.mouse(T::MouseDown, c.at);
    rig.frame();
    EXPECT_EQ(rig.input.getButton("Gas"), c.gas) << c.what;
    EXPECT_EQ(rig.input.getButtonDown("Gas"), c.gas) << c.what;
    rig.mouse(T::MouseUp, c.at);
    rig.frame();
    EXPECT_EQ(rig.input.getButtonUp("Gas"), c.gas) << c.what;
  }
}

TEST(Buttons, SlidingOffReleasesAndRectsGoWithTheScene) {
  InputRig rig;
  rig.input.setButtonRect("Nitro", {0, 0, 100, 100});
  rig.touch(T::TouchDown, 1, {50, 50});
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Nitro"));
  rig.touch(T::TouchMove, 1, {150, 50});
  rig.frame();
  EXPECT_FALSE(rig.input.getButton("Nitro"));
  rig.touch(T::TouchMove, 1, {60, 50});
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Nitro"));
  // The finger is still down at (60, 50), inside the old rect, so the release below comes from the
  // rect being dropped with the scene and not from the touch.
  rig.engine.loadSceneNow([](Scene&) {});
  rig.frame();
  EXPECT_FALSE(rig.input.getButton("Nitro"));
}

TEST(Buttons, CodeHoldsAButtonUntilReleased) {
  InputRig rig;
  rig.input.setButtonHeld("Gas", true);
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Gas"));
  EXPECT_TRUE(rig.input.getButtonDown("Gas"));
  rig.frame();
  EXPECT_TRUE(rig.input.getButton("Gas"));
  // The down edge belongs to the first frame only, although the button stays held until code lets
  // go.
  EXPECT_FALSE(rig.input.getButtonDown("Gas"));
  rig.input.setButtonHeld("Gas", false);
  rig.frame();
  EXPECT_FALSE(rig.input.getButton("Gas"));
  EXPECT_TRUE(rig.input.getButtonUp("Gas"));
}

}  // namespace
}  // namespace um::test
