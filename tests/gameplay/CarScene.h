#pragma once
// A game scene with everything a drive needs: physics with the game's collision matrix, input, an
// in-memory store, the camera with its follower, a GameController, and the cars and levels of the
// content through the run set-up. Tests drive it frame by frame, holding buttons themselves or
// letting the driver bot hold them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/CollisionMatrix.h"
#include "content/TemplateLibrary.h"
#include "content/art/SceneryArt.h"
#include "content/cars/CarTemplates.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/levels/Levels.h"
#include "content/scenes/RunSetup.h"
#include "gameplay/Camera2DFollow.h"
#include "gameplay/CarsManager.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/storage/PreferenceStore.h"

namespace um::test {

struct CarSceneOptions {
  bool isRace = false, isFreeRide = false, isEditor = false, isIntro = false;
  bool bot = false;
  // A car of this index on a long flat road instead of the content's car and level.
  int flatRoadCar = -1;
  std::function<void(Scene&, GameController&)> extra;
};

class CarScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr float kFlatRoadLength = 20000;  // metres

  CarScene() {
    engine.provide<PreferenceStore>(&store);
    engine.provide<TemplateLibrary>(&library);
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    applyCollisionMatrix(engine);
    addCarTemplates(library);
    addSceneryTemplates(library);
    // The zombies, figures and props the levels place.
    addZombieTemplates(library);
    addFigureTemplates(library);
    addPropTemplates(library);
    addEffectTemplates(library);
    addSoundTemplates(library);
    addLevelTemplates(library);
  }

  // The scene of a run as the game scene builds it; its first frame has run when this returns.
  GameController& load(const CarSceneOptions& o = {}) {
    engine.loadSceneNow([&](Scene& s) {
      SceneObject& camObj = s.createObject("Main Camera");
      camObj.tag = "MainCamera";
      camObj.transform().setPosition({0, 0, -10});
      camObj.addComponent<Camera>();
      auto& follow = camObj.addComponent<Camera2DFollow>();
      follow.zoom = 8;

      auto& gcObj = s.createObject("GameController");
      auto& gc = gcObj.addComponent<GameController>();
      gc.isRace = o.isRace;
      gc.isFreeRide = o.isFreeRide;
      gc.isEditor = o.isEditor;
      gc.isIntro = o.isIntro;
      gc._cam_follow = &follow;
      gc._cam_shake = &follow;
      gc.sp_wheel = wheelSprites();
      for (auto& bg : addBackgroundSets(s, camObj)) gc.backgrounds.push_back(bg);
      auto add = [&s](const char* name) -> SceneObject& {
        auto& obj = s.createObject(name);
        obj.setActive(false);
        return obj;
      };
      gc.score_menu = &add("score_menu");
      gc.unlock_menu = &add("unlock_menu");
      for (int i = 0; i < 8; ++i) gc.unlock_cars.push_back(&add("unlock_car"));
      gc.unlock_menu_race = &add("unlock_menu_race");
      gc.unlock_menu_freeride = &add("unlock_menu_freeride");
      gc.go_slow_mo = &add("go_slow_mo");
      gc.timer_go = &add("timer_go");
      gc.arrow_speed = &s.createObject("arrow_speed");
      gc.arrow_gaz = &s.createObject("arrow_gaz");
      gc.arrow_nitro = &s.createObject("arrow_nitro");
      if (o.extra) o.extra(s, gc);
      if (o.flatRoadCar >= 0) {
        gc.cur_car = o.flatRoadCar;
        SceneObject& road = s.createObject("road");
        road.layer = 12;
        road.tag = "Concrete";
        road.transform().setPosition({kFlatRoadLength / 2 - 20, -0.5f, 0});
        // The levels' ground material, so the tyres grip as they do in a run.
        road.addComponent<BoxCollider2D>(Vec2{kFlatRoadLength, 1}).setSharedMaterial(PhysicsMaterial2D::make(1.6f));
        if (const Template* t = library.find("car_" + std::to_string(o.flatRoadCar))) s.instantiate(*t, {0, 1.5f, 0});
      } else {
        manager = &addCarsAndLevels(s, library);
      }
      if (o.bot) s.createObject("Bot").addComponent<DriverBot>();
    });
    gc = GameController::instance.get();
    engine.frame(kFrame);
    return *gc;
  }

  carController* car() const {
    return gc && gc->_car ? gc->_car->getComponent<carController>() : nullptr;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void hold(const char* button, bool on) { input->setButtonHeld(button, on); }
  // Runs until the run ends or the frame budget is spent; returns the frames used.
  int runUntilFinished(int maxFrames) {
    int n = 0;
    while (n < maxFrames && !gc->isFinish) {
      engine.frame(kFrame);
      ++n;
    }
    return n;
  }

  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  Engine engine;
  Input* input = nullptr;
  GameController* gc = nullptr;
  CarsManager* manager = nullptr;
};

}  // namespace um::test
