// The car carousel: swipes, slow drags, arrows, the ends, and what the selected car drives (the
// upgrade buttons, the lock sign, the story start control and "curCar").
#include "GarageFixture.h"
#include "menus/WheelsMenu.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

using namespace um;
using namespace um::test;

namespace {

constexpr float kRow = 290;     // screen y of the carousel's middle
constexpr float kPage = 760;    // page width in canvas units (and pixels at 1280 x 720)

class Carousel : public GarageFixture {
 protected:
  ScrollSnapRect& loadOn(int open_cars) {
    store.setInt("open_cars", open_cars);
    load();
    return carousel();
  }
  float contentX() { return carousel()._container->anchoredPosition.x; }
  float pageX(int page) { return carousel()._pagePositions[static_cast<size_t>(page)].x; }
  // What a selected page shows: the garage's car, the stored choice, the lock and the start control.
  void expectSelected(int page, bool locked, bool play, const std::string& why) {
    EXPECT_EQ(carousel()._currentPage, page) << why;
    EXPECT_EQ(MainMenuManager::instance->cur_car, page) << why;
    EXPECT_EQ(store.getInt("curCar"), page) << why;
    EXPECT_EQ(upgrade(0).cur_car, page) << why;
    EXPECT_EQ(shown("LockCar"), locked) << why;
    EXPECT_EQ(shown("Play"), play) << why;
  }
};

}  // namespace

TEST_F(Carousel, OpensOnTheNewestUnlockedCarWhateverCurCarHolds) {
  store.setInt("curCar", 5);
  ScrollSnapRect& s = loadOn(3);
  EXPECT_EQ(s._currentPage, 3);
  EXPECT_FLOAT_EQ(contentX(), pageX(3));
  EXPECT_EQ(MainMenuManager::instance->cur_car, 3);
  EXPECT_TRUE(shown("Play"));
  EXPECT_FALSE(shown("LockCar"));
  EXPECT_EQ(price(0), "1600<color=lime> $</color>") << "car 3's fuel price (100 x 16)";
}

TEST_F(Carousel, PagesLieSideBySideOnePageWidthApart) {
  ScrollSnapRect& s = loadOn(0);
  ASSERT_EQ(s._pageCount, 9);
  EXPECT_EQ(s._fastSwipeThresholdMaxLimit, 760);
  EXPECT_FLOAT_EQ(pageX(0), 4 * kPage);
  EXPECT_FLOAT_EQ(pageX(8), -4 * kPage);
  EXPECT_FLOAT_EQ(pageX(3) - pageX(4), kPage);
}

TEST_F(Carousel, PointerDragsSelectTheCarTheyEndOn) {
  struct Case {
    const char* what;
    float pixels;  // leftwards: towards the next car
    int frames;
    int page;      // where it settles and what it selects
  };
  const Case cases[] = {
      {"a quick swipe steps one page", 300, 10, 1},
      {"a quick swipe to the right steps back", -300, 10, 0},
      {"a slow drag past half a page selects the next car", 460, 60, 1},
      {"a slow drag under half a page snaps back", 300, 60, 0},
      {"a quick drag longer than a page is no swipe but still selects where it ends", 1200, 12, 2},
  };
  for (const Case& c : cases) {
    store.deleteAll();
    store.setInt("open_cars", 0);
    if (c.pixels < 0) store.setInt("open_cars", 1);
    load();
    int from = carousel()._currentPage;
    float x0 = c.pixels > 0 ? 1000 : 300;
    drag({x0, kRow}, {x0 - c.pixels, kRow}, c.frames);
    frames(90);
    EXPECT_FLOAT_EQ(contentX(), pageX(c.page)) << c.what;
    if (c.page != from) {
      expectSelected(c.page, c.page > MainMenuManager::instance->open_cars, c.page == MainMenuManager::instance->open_cars, c.what);
    } else {
      EXPECT_EQ(MainMenuManager::instance->cur_car, from) << c.what;
      EXPECT_FALSE(store.hasKey("curCar")) << c.what << ": nothing new chosen, nothing written";
    }
  }
}

TEST_F(Carousel, SwipeThresholdsInTimeAndDistance) {
  struct Case {
    float distance;  // content moved towards the next page
    int frames;      // real time held, in 1/60 s frames
    int page;
  };
  const Case cases[] = {
      {250, 12, 1},   // 0.2 s: a swipe
      {250, 24, 0},   // 0.4 s: too slow, snaps back to the nearest page
      {100, 6, 0},    // exactly the distance threshold is not a swipe
      {101, 6, 1},
      {-250, 6, 0},   // backwards from page 1
      {770, 6, 1},    // more than a page is not a swipe: the nearest page is the next
  };
  for (const Case& c : cases) {
    store.deleteAll();
    store.setInt("open_cars", c.distance < 0 ? 1 : 0);
    load();
    ScrollSnapRect& s = carousel();
    ui::PointerEventData e;
    s.onBeginDrag(e);
    s.onDrag(e);
    s._container->anchoredPosition.x -= c.distance;
    frames(c.frames);
    s.onDrag(e);
    s.onEndDrag(e);
    EXPECT_EQ(s._currentPage, c.page) << c.distance << " units over " << c.frames << " frames";
    EXPECT_EQ(MainMenuManager::instance->cur_car, c.page) << c.distance << " units over " << c.frames << " frames";
  }
}

TEST_F(Carousel, ArrowsStepThroughLockedCarsAndStopAtTheEnds) {
  loadOn(2);
  click("NextScreen");
  expectSelected(3, true, false, "the car after the newest is locked");
  EXPECT_EQ(price(0), "1600<color=lime> $</color>") << "its upgrades are shown";
  click("PreviousScreen");
  click("PreviousScreen");
  expectSelected(1, false, false, "an older car: no lock, no story start");
  click("NextScreen");
  expectSelected(2, false, true, "back on the newest car");

  // The first car hides the previous arrow; the last hides the next one and stays put.
  click("PreviousScreen");
  click("PreviousScreen");
  expectSelected(0, false, false, "first car");
  EXPECT_FALSE(shown("PreviousScreen"));
  EXPECT_TRUE(shown("NextScreen"));
  for (int i = 0; i < 8; ++i) click("NextScreen");
  expectSelected(8, true, false, "last car");
  EXPECT_FALSE(shown("NextScreen"));
  EXPECT_TRUE(shown("PreviousScreen"));
  carousel().NextScreen();
  expectSelected(8, true, false, "a step past the last car stays on it");
  frames(90);
  EXPECT_FLOAT_EQ(contentX(), pageX(8));
}

TEST_F(Carousel, ThePageDotMarksTheNearestPage) {
  loadOn(4);
  ScrollSnapRect& s = carousel();
  ASSERT_TRUE(s._showPageSelection);
  EXPECT_EQ(s._pageSelectionImages[4]->sprite, s.selectedPage);
  EXPECT_EQ(s._pageSelectionImages[3]->sprite, s.unselectedPage);
  click("PreviousScreen");
  frames(90);
  EXPECT_EQ(s._pageSelectionImages[3]->sprite, s.selectedPage);
  EXPECT_EQ(s._pageSelectionImages[4]->sprite, s.unselectedPage);
}

TEST_F(Carousel, PreviewsRollAsTheCarouselGlidesAndShowTheSelectedCarsUpgrades) {
  store.setInt("upgrades14", 3);
  store.setInt("upgrades13", 1);
  loadOn(1);
  std::vector<SceneObject*> wheels, guns;
  for (SceneObject* o : engine.activeScene().objects()) {
    if (o->name == "Wheel") wheels.push_back(o);
    if (o->name == "Gun") guns.push_back(o);
  }
  ASSERT_FALSE(wheels.empty());
  ASSERT_EQ(guns.size(), 9u);
  auto rotationOf = [](SceneObject* w) { return w->transform().localRotation(); };
  auto centreX = [](SceneObject* w) { return w->getComponent<ui::RectTransform>()->canvasRect().center().x; };
  frames(1);
  for (SceneObject* w : wheels) {
    EXPECT_NEAR(rotationOf(w), -centreX(w), 1e-3) << "a hundredth of a world unit per canvas unit, a degree each";
    EXPECT_EQ(w->getComponent<ui::Image>()->vectorSprite, w->getComponent<WheelsMenu>()->imgs[3]) << "car 1's wheels";
  }
  for (SceneObject* g : guns) EXPECT_TRUE(g->getComponent<ui::Image>()->enabled()) << "car 1 has ammunition";
  float before = rotationOf(wheels[0]);
  click("PreviousScreen");
  frames(5);
  EXPECT_NE(rotationOf(wheels[0]), before) << "the wheels roll while the carousel glides";
  frames(90);
  for (SceneObject* w : wheels) EXPECT_EQ(w->getComponent<ui::Image>()->vectorSprite, w->getComponent<WheelsMenu>()->imgs[0]);
  for (SceneObject* g : guns) EXPECT_FALSE(g->getComponent<ui::Image>()->enabled()) << "car 0 has none";
}
