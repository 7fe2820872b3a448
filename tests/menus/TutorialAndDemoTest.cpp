// The garage's first-visit hint and the title's driving demo, in the scenes as the game builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MenuRig.h"
#include "gameplay/carController.h"
#include "menus/MainMenuFinish.h"
#include "platform/render/Camera.h"

namespace um::test {
namespace {

TEST(GarageTutorial, TheHintShowsUntilItsButtonIsPressedAndThenNeverAgain) {
  MenuRig rig;
  rig.open("Garage");
  ASSERT_NE(rig.control("Tutorial"), nullptr) << "a first visit shows the hint";
  // Leaving without pressing it keeps the hint for the next visit.
  rig.open("Garage");
  ASSERT_NE(rig.control("Tutorial"), nullptr);
  EXPECT_FALSE(rig.store.hasKey("tutorial"));

  ASSERT_TRUE(rig.click("Tutorial"));
  EXPECT_EQ(rig.store.getInt("tutorial"), 1);
  EXPECT_EQ(rig.control("Tutorial"), nullptr) << "the hint goes at once";
  EXPECT_NE(rig.control("Play"), nullptr);

  rig.open("Garage");
  EXPECT_EQ(rig.control("Tutorial"), nullptr);
  EXPECT_EQ(rig.engine.activeScene().findByName("TutorialHint"), nullptr) << "the garage removes the hint on later visits";
}

TEST(TitleDemo, TheNewestCarDrivesToTheDemoFinishAndStartsOver) {
  MenuRig rig;
  rig.store.setInt("open_cars", 3);
  rig.open("Title");
  auto* finish = rig.engine.findObjectOfType<MainMenuFinish>();
  ASSERT_NE(finish, nullptr);
  ASSERT_TRUE(finish->cur_car);
  const carController* car = finish->cur_car->getComponentInChildren<carController>();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->num_car, 3);
  Ref<SceneObject> firstCar = finish->cur_car;
  Ref<SceneObject> firstRoad = finish->cur_level;
  const float finishX = finish->transform().position().x;

  float furthest = 0;
  int frame = 0;
  for (; frame < 60 * 30 && finish->restarts() == 0; ++frame) {
    rig.frames(1);
    if (const carController* c = firstCar ? firstCar->getComponentInChildren<carController>() : nullptr)
      furthest = std::max(furthest, c->transform().position().x);
  }
  ASSERT_EQ(finish->restarts(), 1) << "the demo car got to x " << furthest << " of " << finishX;
  EXPECT_GT(furthest, finishX - 5);
  // The old copies go at the end of the frame; the new car takes the camera at its first physics
  // step, which a 1/60 s frame does not always hold (two always do).
  rig.frames(2);
  EXPECT_FALSE(firstCar) << "the old car is gone";
  EXPECT_FALSE(firstRoad) << "and so is the old road";
  ASSERT_TRUE(finish->cur_car && finish->cur_level);
  const carController* again = finish->cur_car->getComponentInChildren<carController>();
  ASSERT_NE(again, nullptr);
  EXPECT_LT(again->transform().position().x, 10) << "the new car starts at the road's start";
  // The camera rides with the new car, and the menu stays usable throughout.
  const Camera* cam = rig.engine.findObjectOfType<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->transform().position().x, again->transform().position().x, 10);
  EXPECT_TRUE(rig.control("NewGame") && rig.control("NewGame")->interactable);
}

TEST(TitleDemo, EveryCarDrivesOnItsWheels) {
  for (int index = 0; index < 9; ++index) {
    MenuRig rig;
    rig.store.setInt("open_cars", index);
    rig.open("Title");
    auto* finish = rig.engine.findObjectOfType<MainMenuFinish>();
    ASSERT_TRUE(finish && finish->cur_car);
    const carController* car = finish->cur_car->getComponentInChildren<carController>();
    ASSERT_NE(car, nullptr);
    float tipped = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      rig.frames(1);
      tipped = std::max(tipped, std::fabs(mathf::deltaAngle(0, car->transform().rotation())));
    }
    EXPECT_LT(tipped, 45) << "car " << index << " stood on its tail";
  }
}

}  // namespace
}  // namespace um::test
