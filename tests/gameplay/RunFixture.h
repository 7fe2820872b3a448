#pragma once
// A small run scene for the run-controller tests: a GameController, a finish flag and a stand-in
// car (an object the test moves and whose speed it sets), with an in-memory store. No vehicle, no
// physics: the stand-in burns fuel and nitro through Gaz and Nitro on each physics step as a car
// would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gameplay/CompleteMenu.h"
#include "gameplay/Finish.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace um::test {

class StandInCar : public Component {
 public:
  float speed = 0;
  bool gas = false;
  bool boost = false;
  void awake() override {
    if (GameController::instance) GameController::instance->_car = &gameObject();
  }
  void update() override {
    if (GameController::instance) GameController::instance->speed = speed;
  }
  void fixedUpdate() override {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    if (gas && gc->gaz > 0) gc->Gaz();
    if (boost && gc->nitro > 0) gc->Nitro();
  }
};

struct RunOptions {
  bool isRace = false, isFreeRide = false, isEditor = false, isIntro = false;
  int cur_car = 0;
  int free_level = 0;
  float carX = 0;
  float finishX = 100;
  bool withNitroTut = true;
  int backgrounds = 6;
  std::function<void(Scene&, GameController&)> extra;  // more scene content
};

class RunFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  RunFixture() { engine.provide<PreferenceStore>(&store); }

  // Builds the run scene and runs its first frame (creation and start).
  GameController& load(const RunOptions& o = {}) {
    engine.loadSceneNow([&](Scene& s) {
      auto& gcObj = s.createObject("GameController");
      auto& gc = gcObj.addComponent<GameController>();
      gc.isRace = o.isRace;
      gc.isFreeRide = o.isFreeRide;
      gc.isEditor = o.isEditor;
      gc.isIntro = o.isIntro;
      // What CarsManager writes on its creation.
      gc.cur_car = o.cur_car;
      gc.free_level = o.free_level;
      for (int i = 0; i < o.backgrounds; ++i) {
        auto& bg = s.createObject("bg" + std::to_string(i));
        bg.setActive(false);
        gc.backgrounds.push_back(&bg);
      }
      auto add = [&s](const char* name, bool active) -> SceneObject& {
        auto& obj = s.createObject(name);
        obj.setActive(active);
        return obj;
      };
      gc.score_menu = &add("score_menu", false);
      gc.unlock_menu = &add("unlock_menu", false);
      for (int i = 0; i < 8; ++i) gc.unlock_cars.push_back(&add("unlock_car", false));
      gc.unlock_menu_race = &add("unlock_menu_race", false);
      gc.unlock_menu_freeride = &add("unlock_menu_freeride", false);
      gc.rate_us = &add("rate_us", false);
      gc.go_slow_mo = &add("go_slow_mo", false);
      gc.timer_go = &add("timer_go", false);
      if (o.withNitroTut) gc.nitro_tut = &add("nitro_tut", false);
      // The screen's widgets, without a canvas: the run only sets their values.
      auto text = [&add](const char* name) -> ui::Text& { return add(name, true).addComponent<ui::Text>(); };
      auto image = [&add](const char* name) -> ui::Image& { return add(name, true).addComponent<ui::Image>(); };
      auto rect = [&add](const char* name) -> ui::RectTransform& {
        return add(name, true).addComponent<ui::RectTransform>();
      };
      gc.txt_speed = &text("txt_speed");
      gc.img_ammo = &text("img_ammo");
      gc.txt_game_complete = &text("txt_game_complete");
      gc.img_gaz = &image("img_gaz");
      gc.img_nito = &image("img_nito");
      gc.img_rot_l = &image("img_rot_l");
      gc.img_rot_r = &image("img_rot_r");
      gc.sensor_fuel = &image("sensor_fuel");
      gc.marker_car = &rect("marker_car");
      gc.marker_save = &rect("marker_save");
      SceneObject& days = s.createObject("days_text", gc.unlock_menu_freeride.get());
      days.addComponent<ui::Text>();
      // The end screen counts up inside the score panel.
      auto& menu = gc.score_menu->addComponent<CompleteMenu>();
      menu.txt_dist = &text("txt_dist");
      menu.txt_dest = &text("txt_dest");
      menu.txt_speed = &text("txt_sc_speed");
      menu.txt_score = &text("txt_score");
      menu.txt_total_score = &text("txt_total_score");
      menu.dist_slider = &add("dist_slider", true).addComponent<ui::Slider>();
      gc.arrow_speed = &add("arrow_speed", true);
      gc.arrow_gaz = &add("arrow_gaz", true);
      gc.arrow_nitro = &add("arrow_nitro", true);

      auto& flag = s.createObject("finish");
      flag.tag = "Finish";
      flag.transform().setPosition({o.finishX, 0, 0});
      if (!o.isEditor) flag.addComponent<um::Finish>();

      auto& carObj = s.createObject("car");
      carObj.transform().setPosition({o.carX, 0, 0});
      car = &carObj.addComponent<StandInCar>();
      if (o.extra) o.extra(s, gc);
    });
    gc = GameController::instance.get();
    engine.frame(kFrame);
    return *gc;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // Any object of the run scene by name, active or not.
  SceneObject& obj(const std::string& name) {
    for (SceneObject* o : engine.activeScene().objects())
      if (o->name == name) return *o;
    ADD_FAILURE() << "no object " << name;
    return *engine.activeScene().objects().front();
  }
  // The car reports its speed in its own frame work, after the run controller's; this stands for
  // the report of the previous frame as well.
  void setSpeed(float v) {
    car->speed = v;
    gc->speed = v;
  }
  void moveCar(float x) { car->gameObject().transform().setPosition({x, 0, 0}); }
  const std::string& text(const std::string& name) { return obj(name).getComponent<ui::Text>()->text; }

  PreferenceStore store{":memory:"};
  Engine engine;
  GameController* gc = nullptr;
  StandInCar* car = nullptr;
};

}  // namespace um::test
