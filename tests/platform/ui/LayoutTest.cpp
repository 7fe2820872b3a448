/*
 * Checks where widgets land for given anchors, pivots, sizes and scales, in canvas units and in
 * screen pixels. The tests build widgets on the fixture's canvas and compare the computed rects
 * with figures worked out by hand. Canvas y grows upwards and screen y downwards, so the two kinds
 * of rect differ by a flip as well as by the scale factor. The tests that don't set a screen size
 * count on a canvas of 1280 by 720.
 */
#include "UiFixture.h"

using namespace um;
using namespace um::ui;
using um::ui::test::UiFixture;

namespace {

void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

}  // namespace

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, AnchoredRectsFollowTheScreen) {
  RectTransform& corner = widget("Corner", {1, 1}, {-20, -10}, {200, 50});
  RectTransform& panel = widget("Panel", {0.5f, 0.5f}, {}, {}, true);
  panel.stretch(10);
  RectTransform& half = widget(panel.gameObject(), "Half", {0, 0}, {}, {});
  half.anchorMin = {0, 0};
  half.anchorMax = {0.5f, 1};
  half.sizeDelta = {0, 0};
  half.pivot = {0, 0};
  RectTransform& centred = widget("Centred", {0.5f, 0}, {0, 40}, {300, 80});
  // With the pivot in the middle, the anchored point 40 units up is the box's centre, so its 80
  // units of height start at 0.
  centred.pivot = {0.5f, 0.5f};

  // Wider than 16:9 by the height; narrower (4:3, portrait) by the width, taller than 720.
  struct Case {
    // 800x600 is limited by its width: 800 / 1280 = 0.625, and 600 / 0.625 gives 960 units of
    // height.
    int w, h;
    float scale, canvasW, canvasH;
  } cases[] = {{1280, 720, 1, 1280, 720},       {1920, 1080, 1.5f, 1280, 720}, {2400, 1080, 1.5f, 1600, 720},
               {800, 600, 0.625f, 1280, 960}, {720, 1280, 0.5625f, 1280, 2275.56f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    canvas->setScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_NEAR(canvas->size().x, c.canvasW, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.canvasH, 0.01f);
    float W = c.canvasW, H = c.canvasH, k = c.scale;
    expectRect(corner.canvasRect(), {W - 220, H - 60, 200, 50}, "corner");
    // The top edge lies 10 units below the canvas top, which the flip turns into 10 * k from the
    // top of the screen.
    expectRect(corner.screenRect(), {(W - 220) * k, 10 * k, 200 * k, 50 * k}, "corner on screen");
    expectRect(panel.canvasRect(), {10, 10, W - 20, H - 20}, "panel");
    expectRect(half.canvasRect(), {10, 10, (W - 20) / 2, H - 20}, "half");
    EXPECT_NEAR(half.rect().x, 0, 0.01f);  // pivot at its lower-left corner
    expectRect(centred.canvasRect(), {W / 2 - 150, 0, 300, 80}, "centred");
  }
}

TEST_F(LayoutTest, ScaleActsAboutThePivotAndOnChildren) {
  RectTransform& box = widget("Box", {0.5f, 0.5f}, {0, 0}, {100, 40});
  RectTransform& inner = widget(box.gameObject(), "Inner", {1, 1}, {0, 0}, {10, 10});
  box.transform().setLocalScale({2, 2, 1});
  expectRect(box.canvasRect(), {640 - 100, 360 - 40, 200, 80}, "box");
  // Inner's pivot sits on box's upper-right corner; it is scaled too.
  expectRect(inner.canvasRect(), {740 - 20, 400 - 20, 20, 20}, "inner");
}

TEST_F(LayoutTest, SizeWithCurrentAnchorsAndScreenPoints) {
  RectTransform& bar = widget("Bar", {0, 0}, {0, 0}, {0, 20});
  bar.anchorMax = {0.5f, 0};
  // The anchors already span half of 1280, so a width of 300 needs a sizeDelta of 300 - 640 =
  // -340.
  bar.setSizeWithCurrentAnchors(Axis::Horizontal, 300);
  EXPECT_NEAR(bar.rect().width, 300, 0.01f);
  EXPECT_NEAR(bar.sizeDelta.x, 300 - 640, 0.01f);
  // Local point of a screen point: origin at the pivot, y up.
  RectTransform& box = widget("Box", {0.5f, 0.5f}, {0, 0}, {100, 100});
  Vec2 local = box.screenToLocal({650, 350});
  EXPECT_NEAR(local.x, 10, 0.01f);
  EXPECT_NEAR(local.y, 10, 0.01f);
  // On screen the box covers 590 to 690 across, so 600 is inside and 580 is not.
  EXPECT_TRUE(box.containsScreenPoint({600, 320}));
  EXPECT_FALSE(box.containsScreenPoint({580, 320}));
}
