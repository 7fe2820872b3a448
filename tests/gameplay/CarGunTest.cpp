// The roof gun on the cars: every player's car carries one on its roof, opponents none; in a story
// run with shells it shoots the zombies ahead.
#include <gtest/gtest.h>

#include "CarScene.h"
#include "content/cars/CarDesigns.h"
#include "creatures/Gun.h"
#include "platform/core/Scene.h"

namespace um::test {
namespace {

SceneObject* findGun(SceneObject& car) {
  for (auto* g : car.getComponentsInChildren<Gun>(true)) return &g->gameObject();
  return nullptr;
}

TEST(CarGun, PlayersCarsCarryItOnTheRoofOpponentsNone) {
  CarScene scene;
  scene.engine.loadSceneNow([](Scene&) {});
  Scene& s = scene.engine.activeScene();
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const CarDesign& design = carDesigns()[static_cast<size_t>(i)];
    SceneObject& car = s.instantiate(makeCarTemplate(i, false), {20.0f * static_cast<float>(i), 10, 0});
    SceneObject* gun = findGun(car);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->parent(), nullptr);
    EXPECT_EQ(gun->parent()->name, "Body") << "it rides the chassis";
    Vec3 at = gun->transform().localPosition();
    EXPECT_FLOAT_EQ(at.y, design.roof) << "on the roof";
    EXPECT_GE(at.x, std::min(design.roofFront, design.roofBack));
    EXPECT_LE(at.x, std::max(design.roofFront, design.roofBack));
    SceneObject& rival = s.instantiate(makeCarTemplate(i, true), {20.0f * static_cast<float>(i), 30, 0});
    EXPECT_EQ(findGun(rival), nullptr);
  }
}

// Shells from the ammunition upgrade are spent on the zombies of the first level; without shells
// the gun is off for the whole run.
TEST(CarGun, ShootsZombiesInAStoryRunOnlyWithShells) {
  for (int level : {0, 3}) {
    SCOPED_TRACE(level);
    CarScene scene;
    scene.store.setInt("upgrades03", level);
    scene.store.setInt("upgrades00", 4);
    GameController& gc = scene.load({.bot = true});
    ASSERT_NE(scene.car(), nullptr);
    SceneObject* gun = findGun(scene.car()->gameObject());
    ASSERT_NE(gun, nullptr);
    const int shells = gc.ammo;
    scene.frames(60 * 25);
    if (level == 0) {
      EXPECT_EQ(shells, 0);
      EXPECT_FALSE(gun->activeSelf());
    } else {
      EXPECT_GT(shells, 0);
      EXPECT_TRUE(gun->activeSelf());
      EXPECT_LT(gc.ammo, shells) << "the gun fired";
      EXPECT_GT(gc.killed_zombies, 0);
    }
  }
}

}  // namespace
}  // namespace um::test
