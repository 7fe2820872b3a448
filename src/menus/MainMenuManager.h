#pragma once
// MainMenuManager: the garage's copy of progress (money, the newest unlocked car, the upgrade grid,
// the mode and the unlock flags). It reads everything from the store on creation and writes every
// change back at once; the garage never hands state to a run in memory.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace um {

class AudioMixer;
class Animator;
class ButtonUpgrade;
namespace ui {
class Text;
}

class MainMenuManager : public Component {
 public:
  static constexpr int kCars = 9;
  static constexpr int kKinds = 5;

  static Ref<MainMenuManager> instance;

  AudioMixer* mixer = nullptr;  // the audio system's mixer when not set
  int cur_car = 0;
  int total_score = 0;
  Ref<SceneObject> buttons_upgrade;
  std::array<std::array<int, kKinds>, kCars> upgrades{};
  std::vector<Ref<Animator>> animators;
  int open_cars = 0;
  Ref<SceneObject> lock_car;
  Ref<ui::Text> txt_days;
  int days = 0;
  bool o_sound = true;
  bool o_music = true;
  bool o_blood = false;
  bool o_vibrate = true;
  bool Slow_mo = true;
  bool Zoom = true;
  int get_money = 0;
  Ref<SceneObject> panel_map;
  int isShowMap = 0;
  Ref<SceneObject> btn_go;
  bool openFreeRide = false;
  bool openRace = false;
  std::array<Ref<SceneObject>, 4> btns_mode;
  int game_mode = 0;
  bool upgrade_bought = false;
  std::vector<Ref<ButtonUpgrade>> _btn_up;
  Ref<SceneObject> btn_rewarded;
  bool isEnoughMoney = false;
  std::vector<Ref<SceneObject>> tutorials;
  bool isTutorial = false;
  std::vector<Ref<SceneObject>> wheels_menu;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void OptionsSound();
  void OptionsMusic();
  void RefreshOpenCar();
  void RefreshRewaded(bool _is_start);
  void SaveScore();
  void BuyMoneyPack(int _int);
  void PlayAnimUpgrade(const std::string& _str);
  void RotateWheels();
  void SaveUpgrade(int _id, int _count);
  void LoadLevel(int _int);
  void StartFreeRide(int _int);
};

}  // namespace um
