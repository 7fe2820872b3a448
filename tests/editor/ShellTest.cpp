// The editor's shell: the test-run car choice and its fallbacks, the camera's limits and zoom,
// the tool toggles and tabs, and the start of a test run.
#include <gtest/gtest.h>

#include "editor/EditorFixture.h"
#include "editor/PanZoom.h"
#include "editor/RunEditor.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace um::test {
namespace {

// Cars count from 0 to 8, and open_cars is the highest open index, not a count: with 2 stored
// there, cars 0, 1 and 2 are open.
struct CarChoice {
  const char* what;
  int stored;      // "curCarEditor"
  int open;        // "open_cars"
  int shown;
  bool logsError;
};

class TestRunCar : public EditorFixture, public ::testing::WithParamInterface<CarChoice> {};

TEST_P(TestRunCar, AStoredChoiceOutsideTheCarsOrLockedFallsBackToAnOpenCar) {
  const CarChoice& c = GetParam();
  // Both keys must be in the store before open(), because the choice is read as the scene starts.
  store.setInt("curCarEditor", c.stored);
  store.setInt("open_cars", c.open);
  Log::Capture log;
  open();
  RunEditor& run = *engine.findObjectOfType<RunEditor>();
  EXPECT_EQ(run.cur_car, c.shown);
  EXPECT_EQ(log.contains(LogLevel::Error, "curCarEditor"), c.logsError);
  EXPECT_TRUE(run.btn_go->interactable());
  EXPECT_EQ(store.getInt("curCarEditor"), c.stored) << "a fallback is not written back";
}

void PrintTo(const CarChoice& c, std::ostream* os) { *os << c.what; }

// An index outside the cars falls back to car 0, while a real but locked one falls back to the
// highest open car: 6 with open_cars at 2 shows 2. Both log an error; a valid choice logs none.
INSTANTIATE_TEST_SUITE_P(Stored, TestRunCar,
                         ::testing::Values(CarChoice{"an open car", 2, 4, 2, false},
                                           CarChoice{"past the last car", 9, 8, 0, true},
                                           CarChoice{"negative", -3, 8, 0, true},
                                           CarChoice{"locked", 6, 2, 2, true}),
                         [](const ::testing::TestParamInfo<CarChoice>& i) { return std::to_string(i.index); });

class Shell : public EditorFixture {};

TEST_F(Shell, PickingALockedCarFadesItDisablesGoAndIsStillStored) {
  // Only car 0 is open, so one step forward already reaches a locked car.
  store.setInt("open_cars", 0);
  open();
  RunEditor& run = *engine.findObjectOfType<RunEditor>();
  run.NextCar();
  EXPECT_EQ(run.cur_car, 1);
  EXPECT_FALSE(run.btn_go->interactable());
  EXPECT_FLOAT_EQ(run.car->color.a, 0.5f);
  EXPECT_EQ(store.getInt("curCarEditor"), 1);
  // The first step goes from 1 to 0, the second wraps round to 8.
  run.PreviousCar();
  run.PreviousCar();
  EXPECT_EQ(run.cur_car, 8) << "below the first car comes the last";
}

struct View {
  float size, mapSize;
  float minX, maxX, minY, maxY;
};

// Uses no scene, since the limits are computed from the two numbers alone.
class CameraLimits : public ::testing::TestWithParam<View> {};

TEST_P(CameraLimits, KeepTheViewOverTheMapAndNeverInvert) {
  const View& v = GetParam();
  PanZoom::Limits l = PanZoom::limits(v.size, v.mapSize);
  EXPECT_NEAR(l.minX, v.minX, 1e-4);
  EXPECT_NEAR(l.maxX, v.maxX, 1e-4);
  EXPECT_NEAR(l.minY, v.minY, 1e-4);
  EXPECT_NEAR(l.maxY, v.maxY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraLimits,
                         ::testing::Values(View{2, 1, -2.5f, 249, -3, 13}, View{8, 1, 5.9f, 237, 3, 7},
                                           View{10, 1, 8.7f, 233, 5, 5},
                                           // Taller (then wider) than the world allows: the middle, not crossed ends.
                                           View{12, 1, 11.5f, 229, 5, 5}, View{90, 0.1f, -15.65f, -15.65f, 5, 5}));

TEST_F(Shell, TheWheelZoomsAboutThePointerWithinItsOwnLimits) {
  open();
  Camera& cam = *Camera::main(engine);
  Vec2 grab = {14, 6};
  moveTo(grab);
  // Kept from before the zoom, because screen() goes through the camera and would give another
  // pixel for this point afterwards.
  Vec2 screenAt = screen(grab);
  InputEvent wheel;
  wheel.type = InputEvent::Type::Wheel;
  wheel.wheel = 5;  // towards the map: closer
  input->queueEvent(wheel);
  frame();
  EXPECT_NEAR(cam.orthographicSize, 6, 1e-4);
  Vec2 under = cam.screenToWorld(screenAt);
  EXPECT_NEAR(under.x, grab.x, 1e-3);
  EXPECT_NEAR(under.y, grab.y, 1e-3);
  // Many more steps than the way from 6 to 8 needs, so the size must stop at the wheel's upper
  // limit.
  for (int i = 0; i < 20; ++i) {
    wheel.wheel = -5;
    input->queueEvent(wheel);
    frame();
  }
  EXPECT_FLOAT_EQ(cam.orthographicSize, 8);
  // The zoom buttons keep to 2 .. 10 from their own last value.
  editor->OnZoom(5);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 10);
  // Twelve steps down from 10 would end at -2; the buttons stop at 2.
  for (int i = 0; i < 12; ++i) editor->OnZoom(-1);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 2);
}

TEST_F(Shell, TwoFingersSpreadingApartZoomIn) {
  open();
  Camera& cam = *Camera::main(engine);
  ASSERT_FLOAT_EQ(cam.orthographicSize, 7);
  // Only queues the event and runs no frame, so both fingers' changes arrive in the same frame.
  auto touch = [&](InputEvent::Type t, int64_t finger, Vec2 at) {
    InputEvent e;
    e.type = t;
    e.fingerId = finger;
    e.position = at;
    input->queueEvent(e);
  };
  touch(InputEvent::Type::TouchDown, 1, {600, 400});
  touch(InputEvent::Type::TouchDown, 2, {700, 400});
  frame();
  // The gap grows from 100 to 120 pixels, and at 0.1 units per pixel the size goes from 7 to 5.
  touch(InputEvent::Type::TouchMove, 1, {590, 400});
  touch(InputEvent::Type::TouchMove, 2, {710, 400});
  frame();
  EXPECT_NEAR(cam.orthographicSize, 5, 1e-4) << "20 pixels further apart: 2 units closer";
  // The gap jumps to 500 pixels. Those 380 more would take the size far below zero without the
  // limit.
  touch(InputEvent::Type::TouchMove, 1, {400, 400});
  touch(InputEvent::Type::TouchMove, 2, {900, 400});
  frame();
  EXPECT_FLOAT_EQ(cam.orthographicSize, 1) << "no closer than the pinch limit";
}

TEST_F(Shell, DraggingTheMapPansButDraggingAMarkerDoesNot) {
  open();
  Camera& cam = *Camera::main(engine);
  Vec3 start = cam.transform().position();
  Vec2 sky = {10, 7};
  // The pan works in fixed pixels, not with drag(): the camera moves under the pointer, so turning
  // world points into pixels at each step would shift the target.
  Vec2 from = screen(sky);
  queueMouse(InputEvent::Type::MouseDown, from);
  frame();
  queueMouse(InputEvent::Type::MouseMove, from + Vec2{-200, 0});
  frame();
  queueMouse(InputEvent::Type::MouseUp, from + Vec2{-200, 0});
  frame();
  Vec3 panned = cam.transform().position();
  EXPECT_GT(panned.x, start.x + 2) << "the grabbed point stays under the pointer";
  // This press starts on a terrain marker, so the marker takes the drag and the camera must stay
  // exactly where the pan left it.
  drag({40, 3}, {44, 5});
  release({44, 5});
  EXPECT_EQ(cam.transform().position().x, panned.x);
}

TEST_F(Shell, TogglesTintTheirIconsAndTabsShowMarkersOnTheTerrainToolOnly) {
  open();
  ui::Image icon;
  editor->EditSpace(&icon);
  // Green means the tool is on; half transparent white means it is off.
  EXPECT_EQ(icon.color, (Color{0, 1, 0, 1}));
  editor->EditSpace(&icon);
  EXPECT_FALSE(editor->isEditSpace);
  EXPECT_EQ(icon.color, (Color{1, 1, 1, 0.5f}));
  editor->OpenTabs(1);
  // One marker is looked at for all of them; tab 0 is the terrain tool.
  EXPECT_FALSE(shape().markers_list[3]->activeSelf());
  EXPECT_TRUE(editor->tabs[1]->activeSelf());
  EXPECT_FALSE(editor->tabs[0]->activeSelf());
  editor->OpenTabs(0);
  EXPECT_TRUE(shape().markers_list[3]->activeSelf());
}

TEST_F(Shell, ATestRunSavesTheSlotAndSaysTheCustomLevelSceneIsMissing) {
  open();
  Log::Capture log;
  editor->PlayTest();
  EXPECT_TRUE(std::filesystem::exists(dir / "0PotionData.json"));
  // The default of -1 tells a stored slot 0 from a key that was never written.
  EXPECT_EQ(store.getInt("editor_cur_level", -1), 0);
  EXPECT_TRUE(log.contains(LogLevel::Error, "build index 6"));
}

}  // namespace
}  // namespace um::test
