#pragma once
// DemoMenu: the title menu. Holds the six player settings, applies sound and music to the mixer,
// shows which modes are still locked, and starts a game in one of the three modes by writing the
// mode to the store and loading the garage (a new game on day 0 goes to the first-day intro when
// the game has that scene).
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class AudioMixer;

class DemoMenu : public Component {
 public:
  static Ref<DemoMenu> instance;

  AudioMixer* mixer = nullptr;  // the engine's mixer when not set
  int days = 0;
  bool openRace = false;
  bool openFreeRide = false;
  Ref<SceneObject> panel_race;       // tells the player race is still locked
  Ref<SceneObject> panel_free_ride;  // tells the player free ride is still locked
  std::array<Ref<SceneObject>, 2> locks_mode;  // [0] the lock on the race control, [1] on free ride
  bool o_sound = true;
  bool o_music = true;
  bool o_blood = false;
  bool o_vibrate = true;
  bool Slow_mo = true;
  bool Zoom = true;

  // Build indices the menu loads.
  static constexpr int kGarage = 2;
  static constexpr int kIntro = 8;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void OptionsSound();
  void OptionsMusic();
  void NewGame();
  void RaceMode();
  void FreeRideMode();
  void ChangeScene(int _i);
  void ExitGame();
  void OpenWebSite(const std::string& url);

 private:
  void startMode(int mode);
};

}  // namespace um
