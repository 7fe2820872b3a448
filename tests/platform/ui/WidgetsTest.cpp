/*
 * Drives sliders, scrollbars, scroll views and a text field with pointer, key and text events on a
 * 1280 by 720 canvas, and by direct calls to their setters. Each test hangs its widgets on the
 * fixture's canvas, acts on them, and reads back values, anchors and content positions. One canvas
 * unit is one pixel here, so a widget 400 wide in the middle covers 440 to 840. Scroll views are
 * stepped by hand at 1/60 s, which keeps their motion repeatable without running whole engine
 * frames.
 */
#include "UiFixture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Button.h"

using namespace um;
using namespace um::ui;
using um::ui::test::UiFixture;

class WidgetsTest : public UiFixture {
 protected:
  // A horizontal slider 400 wide in the middle of the screen, with fill and handle.
  Slider& makeSlider() {
    RectTransform& rt = widget("Slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
    // The area is stretched over the whole slider, so the anchors of the fill and the handle are
    // fractions of the full 400 units.
    RectTransform& area = widget(rt.gameObject(), "Fill Area", {0.5f, 0.5f}, {}, {}, false);
    area.stretch();
    RectTransform& fill = widget(area.gameObject(), "Fill", {0, 0}, {}, {});
    // With no size of its own the fill covers exactly the stretch between its anchors, and those
    // are what the slider moves.
    fill.sizeDelta = {};
    RectTransform& handle = widget(area.gameObject(), "Handle", {0, 0}, {}, {30, 0});
    // The helper pivots a widget at its anchor, here a corner. The handle has to be centred on the
    // slider's value instead.
    handle.pivot = {0.5f, 0.5f};
    Slider& s = rt.gameObject().addComponent<Slider>();
    s.fillRect = &fill;
    s.handleRect = &handle;
    return s;
  }
};

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnChange) {
  Slider& s = makeSlider();
  std::vector<float> seen;
  s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  // Whole numbers round to the nearest, so 3.6 gives 4, and an empty range 2..2 gives 2. NaN
  // becomes the minimum and is not ignored: the value left by the case before would read as 1 in
  // the range 0..1, not 0.
  struct Case {
    float min, max;
    bool whole;
    float set, want;
  } cases[] = {{0, 1, false, 0.3f, 0.3f}, {0, 1, false, 5, 1},    {0, 1, false, -3, 0},
               {0, 10, true, 3.6f, 4},    {0, 10, true, 11, 10},  {-5, 5, false, -7, -5},
               {2, 2, false, 9, 2},       {0, 1, false, std::nanf(""), 0}};
  for (const Case& c : cases) {
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.want) << c.set << " in " << c.min << ".." << c.max;
  }
  // Narrowing the range clamps the value it reports.
  s.minValue = 0;
  s.maxValue = 1;
  s.wholeNumbers = false;
  s.setValue(0.8f);
  // No setter for the value runs after this, so the value has to be clamped to the new range when
  // it is read.
  s.maxValue = 0.5f;
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  // Setting the same value again is no change.
  seen.clear();
  s.maxValue = 1;
  s.setValue(0.25f);
  s.setValue(0.25f);
  // The silent setter skips the listeners but still moves the graphics: the fill now ends, and the
  // handle sits, at 0.75.
  s.setValueWithoutNotify(0.75f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f}));
  EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.75f);
}

TEST_F(WidgetsTest, SliderFollowsPressAndDrag) {
  Slider& s = makeSlider();
  mouse({540, 360}, true);  // a quarter along 440..840
  EXPECT_NEAR(s.value(), 0.25f, 1e-3f);
  mouse({700, 360}, true);
  mouse({1200, 360}, true);  // far past the end
  EXPECT_FLOAT_EQ(s.value(), 1);
  mouse({1200, 360}, false);
  // The press at 540 would set 0.25 on a live slider; the value staying at 1 shows that it was
  // refused.
  s.setInteractable(false);
  mouse({540, 360}, true);
  mouse({540, 360}, false);
  EXPECT_FLOAT_EQ(s.value(), 1);
  // Reversed and vertical directions.
  s.setInteractable(true);
  // From right to left, 540 is three quarters of the way, so the value is 0.75. The fill then
  // grows from the right edge, and its left anchor moves to 0.25.
  s.direction = SliderDirection::RightToLeft;
  mouse({540, 360}, true);
  mouse({540, 360}, false);
  EXPECT_NEAR(s.value(), 0.75f, 1e-3f);
  EXPECT_NEAR(s.fillRect->anchorMin.x, 0.25f, 1e-3f);
}

TEST_F(WidgetsTest, ScrollbarClampsStepsAndSizesItsHandle) {
  RectTransform& rt = widget("Bar", {0.5f, 0.5f}, {0, 0}, {400, 20});
  RectTransform& area = widget(rt.gameObject(), "Area", {0.5f, 0.5f}, {}, {}, false);
  area.stretch();
  RectTransform& handle = widget(area.gameObject(), "Handle", {0, 0}, {}, {});
  handle.sizeDelta = {};
  Scrollbar& bar = rt.gameObject().addComponent<Scrollbar>();
  bar.handleRect = &handle;
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1. A set value goes to the nearest: 0.3 * 4 = 1.2
  // rounds to 1, giving 0.25, and 0.4 * 4 = 1.6 rounds to 2, giving 0.5. Zero steps means no
  // rounding.
  struct Case {
    int steps;
    float set, want;
  } cases[] = {{0, 0.4f, 0.4f}, {0, 1.5f, 1}, {0, -1, 0}, {5, 0.3f, 0.25f}, {5, 0.4f, 0.5f}, {0, std::nanf(""), 0}};
  for (const Case& c : cases) {
    bar.numberOfSteps = c.steps;
    bar.setValue(c.set);
    EXPECT_FLOAT_EQ(bar.value(), c.want) << c.set << " steps " << c.steps;
  }
  bar.numberOfSteps = 0;
  bar.setSize(2);
  EXPECT_FLOAT_EQ(bar.size(), 1);
  bar.setSize(-1);
  EXPECT_FLOAT_EQ(bar.size(), 0);
  bar.setSize(0.25f);
  // The handle takes a quarter of the track, so its start can travel over the other 0.75: value 1
  // puts it at 0.75, and value 0.5 at 0.5 * 0.75 = 0.375.
  bar.setValue(1);
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(handle.anchorMax.x, 1);
  bar.setValue(0.5f);
  EXPECT_FLOAT_EQ(handle.anchorMin.x, 0.375f);

  // Dragging the handle by half the free track moves the value by a half.
  Rect h = handle.screenRect();
  Vec2 grab = h.center();
  mouse(grab, true);
  mouse(grab + Vec2{75, 0}, true);   // past the drag threshold
  mouse(grab + Vec2{150, 0}, true);  // free track 300 px: +0.5
  mouse(grab + Vec2{150, 0}, false);
  EXPECT_NEAR(bar.value(), 1, 1e-3f);
  // A press on the track pages towards it.
  mouse({445, 360}, true);
  mouse({445, 360}, false);
  EXPECT_NEAR(bar.value(), 0.75f, 1e-3f);
}

// A view 400 wide over content 1200 wide that scrolls sideways only. The content hangs by its left
// edge, so its x runs from 0 at the start to 400 - 1200 = -800 at the end; the tests below rest on
// these two bounds.
class ScrollTest : public UiFixture {
 protected:
  void SetUp() override {
    // The base has to run first, since it creates the canvas that the view is hung on.
    UiFixture::SetUp();
    RectTransform& view = widget("View", {0.5f, 0.5f}, {0, 0}, {400, 200});
    view.gameObject().addComponent<RectMask>();
    RectTransform& c = widget(view.gameObject(), "Content", {0, 0.5f}, {0, 0}, {1200, 200});
    scroll = &view.gameObject().addComponent<ScrollRect>();
    scroll->content = &c;
    scroll->vertical = false;
    content = &c;
  }
  // Drags from the view's centre by dx pixels in `steps` frames of 1/60 s.
  void drag(float dx, int steps, bool release = true) {
    Vec2 p{640, 360};
    mouse(p, true);
    for (int i = 1; i <= steps; ++i) {
      // The distance is multiplied before it is divided, in floats, so the moves are even: -300 in
      // 10 steps is 30 pixels a frame, or 1800 a second.
      mouse(p + Vec2{dx * i / steps, 0}, true);
      scroll->step(1.0f / 60);
    }
    // No step follows the release, so the caller sees the content before it glides. Without the
    // release the pointer stays down, which lets a test look at an over-drag.
    if (release) mouse(p + Vec2{dx, 0}, false);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentAndItGlidesOn) {
  drag(-300, 10);
  EXPECT_NEAR(content->anchoredPosition.x, -300, 0.5f);
  EXPECT_EQ(content->anchoredPosition.y, 0);  // vertical scrolling is off
  EXPECT_LT(scroll->velocity.x, -100);
  float before = content->anchoredPosition.x;
  scroll->step(1.0f / 60);
  EXPECT_LT(content->anchoredPosition.x, before);
  // It slows down and stops inside the bounds.
  for (int i = 0; i < 600; ++i) scroll->step(1.0f / 60);
  // The speed must reach exactly zero; a glide that merely decays would creep on for ever.
  EXPECT_EQ(scroll->velocity.x, 0);
  EXPECT_GE(content->anchoredPosition.x, -800 - 0.5f);
  EXPECT_LE(content->anchoredPosition.x, 0);
}

TEST_F(ScrollTest, NoInertiaStopsAtRelease) {
  scroll->inertia = false;
  drag(-200, 8);
  float x = content->anchoredPosition.x;
  scroll->step(1.0f / 60);
  EXPECT_EQ(content->anchoredPosition.x, x);
}

TEST_F(ScrollTest, ElasticOverDragStretchesAndSpringsBack) {
  // The content already stands at its left bound, so a drag to the right pulls it out of range
  // from the first pixel.
  drag(200, 10, false);
  float stretched = content->anchoredPosition.x;
  EXPECT_GT(stretched, 20);
  EXPECT_LT(stretched, 200);  // it resists
  mouse({840, 360}, false);
  for (int i = 0; i < 120; ++i) scroll->step(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheBounds) {
  scroll->movementType = MovementType::Clamped;
  drag(300, 10);
  EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);
  // Far more than the 800 units there are to scroll, so the content has to stop at the end bound.
  drag(-2000, 10);
  for (int i = 0; i < 120; ++i) scroll->step(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition.x, -800, 1e-3f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3f);
  scroll->setHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition.x, -400, 1e-3f);
}

TEST_F(ScrollTest, AClickOnAnItemStillClicksButADragDoesNot) {
  RectTransform& item = widget(*content->gameObject().parent()->find("Content"), "Item", {0, 0.5f}, {100, 0},
                               {100, 100});
  auto& button = item.gameObject().addComponent<Button>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  Vec2 at = item.screenRect().center();
  mouse(at, true);
  mouse(at, false);
  EXPECT_EQ(clicks, 1);
  mouse(at, true);
  // The item reaches from 540 to 640, so the pointer is pressed at 590 and leaves it at 530. The
  // button took the press, yet the movement goes to the scroll view and the click is dropped.
  mouse(at + Vec2{-60, 0}, true);
  mouse(at + Vec2{-60, 0}, false);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content->anchoredPosition.x, -60, 0.5f);
}

TEST_F(ScrollTest, ScrollbarFollowsAndDrives) {
  RectTransform& rt = widget("HBar", {0.5f, 0}, {0, 20}, {400, 20});
  RectTransform& handle = widget(rt.gameObject(), "Handle", {0, 0}, {}, {});
  handle.sizeDelta = {};
  Scrollbar& bar = rt.gameObject().addComponent<Scrollbar>();
  bar.handleRect = &handle;
  scroll->horizontalScrollbar = &bar;
  frame();  // starts run: the bar is wired
  scroll->step(1.0f / 60);
  EXPECT_NEAR(bar.size(), 400.0f / 1200, 1e-3f);
  EXPECT_NEAR(bar.value(), 0, 1e-3f);
  bar.setValue(1);
  // A change made on the bar moves the content at once. In the other direction the bar catches up
  // only at the next step of the scroll view.
  EXPECT_NEAR(content->anchoredPosition.x, -800, 1e-3f);
  content->anchoredPosition.x = -400;
  scroll->step(1.0f / 60);
  EXPECT_NEAR(bar.value(), 0.5f, 1e-3f);
}

TEST_F(WidgetsTest, TextFieldTakesTypedNames) {
  RectTransform& rt = widget("Name", {0.5f, 0.5f}, {0, 0}, {300, 50});
  RectTransform& label = widget(rt.gameObject(), "Text", {0.5f, 0.5f}, {}, {}, false);
  Text& text = label.gameObject().addComponent<Text>();
  RectTransform& hint = widget(rt.gameObject(), "Placeholder", {0.5f, 0.5f}, {}, {}, false);
  Text& placeholder = hint.gameObject().addComponent<Text>();
  placeholder.text = "Your name";
  TextField& field = rt.gameObject().addComponent<TextField>();
  field.textComponent = &text;
  field.placeholder = &placeholder;
  field.characterLimit = 6;
  std::vector<std::string> ended;
  field.onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });

  events.textInput("ignored");  // not focused yet
  EXPECT_EQ(field.text(), "");
  mouse({640, 360}, true);
  mouse({640, 360}, false);
  EXPECT_TRUE(field.isFocused());
  events.textInput("Bob");
  events.textInput("\x01\t");  // control characters are dropped
  events.keyDown(UiKey::Backspace);
  // Bob has lost its last letter, so two of the six places are taken. ß, é, 1 and 2 fill the rest
  // and 345 is cut off, although the result is 8 bytes long in UTF-8.
  events.textInput("ßé12345");  // characters, not bytes, count towards the limit
  EXPECT_EQ(field.text(), "Boßé12");
  // The hint is shown or hidden in this call, and no engine frame runs here to make it.
  field.lateUpdate();
  EXPECT_FALSE(placeholder.enabled());
  events.keyDown(UiKey::Return);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Boßé12"}));
  EXPECT_EQ(text.text, "Boßé12");

  // Pressing elsewhere ends an edit too.
  mouse({640, 360}, true);
  mouse({640, 360}, false);
  EXPECT_TRUE(field.isFocused());
  // Six presses empty the field only if each removes a whole character; taking single bytes would
  // leave two of the eight.
  for (int i = 0; i < 6; ++i) events.keyDown(UiKey::Backspace);
  mouse({10, 10}, true);
  mouse({10, 10}, false);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended.back(), "");
  field.lateUpdate();
  EXPECT_TRUE(placeholder.enabled());
}
