#pragma once
// GameController: the hub of one run, from the start flag to the finish flag (or to an empty tank).
// Every game scene holds exactly one; it publishes itself in `instance` on creation, and the car,
// zombies, the gun, explosives, race standings and the end screen reach it there.
//
// Creation reads the settings; start reads progress and the driven car's upgrades, fills the
// budgets and picks the background. Each frame sums the score, turns the gauges, runs the game-over
// timer and sets the time scale. Finish() ends the run and pays out.
//
// The scene variant comes from four flags set by the scene builder: none (story), isRace,
// isFreeRide, isEditor (custom level; also sets isFreeRide), isIntro.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace um {

class SceneObject;
class Camera2DFollow;
class AudioMixer;
struct VectorSprite;
using SpritePtr = std::shared_ptr<const VectorSprite>;

namespace ui {
class Text;
class Image;
class RectTransform;
}  // namespace ui

class GameController : public Component {
 public:
  // The run controller of the current scene; null outside game scenes.
  static Ref<GameController> instance;

  // Scene variant.
  bool isFreeRide = false;
  bool isRace = false;
  bool isEditor = false;
  bool isIntro = false;
  bool isZoom = true;  // key "Zoom": the on-screen driving buttons are visible

  Ref<SceneObject> rate_us;    // rating prompt panel; may be missing
  Ref<SceneObject> nitro_tut;  // nitro tutorial panel; may be missing
  bool nitro_tut_save = false;

  std::vector<SpritePtr> sp_wheel;  // wheel pictures by wheel upgrade level
  Template blood;                   // blood splash made by zombies and the gun
  Template firework;                // made at a win

  Ref<SceneObject> score_menu;   // end-of-run panel
  Ref<SceneObject> unlock_menu;  // a new car is unlocked
  std::vector<Ref<SceneObject>> unlock_cars;  // pictures of cars 0 to 7
  Ref<SceneObject> unlock_menu_freeride;      // has a text child
  Ref<SceneObject> unlock_menu_race;

  int score = 0;  // sc_dist + sc_dest + sc_speed
  int total_score = 0;  // the player's money
  int start_total_score = 0;
  int sc_dist = 0;
  int sc_dest = 0;
  int sc_speed = 0;

  Ref<SceneObject> timer_go;  // game-over countdown (TimerGameOver)
  Ref<ui::Text> txt_speed;
  float speed = 0;  // written each frame by the player's car, units per second

  Ref<SceneObject> _finish;  // registered by the finish flag
  Ref<SceneObject> _car;     // registered by the player's car
  Ref<ui::RectTransform> marker_car;   // progress-bar marker of the car
  Ref<ui::RectTransform> marker_save;  // marker of the best position so far
  float _pox_x = 0;
  float _pos_fin = 0;
  float _pos_market = 0;  // local x of marker_car, -200 to 200

  Ref<ui::Image> img_gaz;
  Ref<ui::Image> img_nito;
  Ref<ui::Text> img_ammo;  // ammunition counter
  Ref<ui::Image> img_rot_l;
  Ref<ui::Image> img_rot_r;

  float gaz = 100;    // fuel left, budget units
  float nitro = 100;  // nitro left, budget units
  int ammo = 0;       // shells left
  bool isPause = false;
  bool isFinish = false;
  std::array<int, 5> upgrade{};  // 0 fuel, 1 nitro, 2 engine, 3 ammunition, 4 wheels
  float minus_nitro = 0;         // nitro budget at the start of the run
  float timer_game_over = 0;     // seconds the car has been (nearly) standing
  bool isSlowmo = false;
  int cur_car = 0;  // written by CarsManager on its creation
  float start_x = 0;
  Ref<ui::Text> txt_game_complete;  // title of the end screen
  std::vector<Ref<SceneObject>> backgrounds;
  int score_multiply = 0;  // 2 once started
  bool isStart = false;    // race: the start countdown has ended
  int killed_zombies = 0;

  Ref<SceneObject> arrow_speed;
  Ref<SceneObject> arrow_gaz;
  Ref<SceneObject> arrow_nitro;
  Ref<ui::Image> sensor_fuel;  // low-fuel lamp
  Ref<SceneObject> go_slow_mo;  // slow-motion overlay
  Ref<Camera2DFollow> _cam_shake;
  Ref<Camera2DFollow> _cam_follow;

  bool isVibrate = true;   // key "o_vibrate"
  bool o_sound = true;     // key "o_sound"
  bool o_blood = false;    // key "o_blood"
  AudioMixer* mixer = nullptr;  // the engine's mixer (an engine service, not a scene object)
  bool o_music = true;     // key "o_music"
  bool Slow_mo = true;     // key "Slow-mo"
  int days = 0;
  int free_level = 0;          // written by CarsManager in free ride
  int property_car_value = 0;  // burn-rate class: min(cur_car, 3)
  float dist_ui = 0;           // progress from start to finish, 0 to 1

  // Operations for the car, zombies, the gun, explosives, race standings and scene controls.
  void Gaz();    // burns fuel for one physics step (not in race or free ride)
  void Nitro();  // burns nitro for one physics step
  void Ammo();
  void PauseGame(bool _bool);
  void KillZombie();
  void ScoreUpDest();
  void CamShake();
  void PlayVibrate();
  void StartSlowMo();
  void CreateFirework();
  void IsStart();
  void SaveTutNitro();
  void ChangeScene(int _i);
  void Restart_game();
  void To_main_menu();
  // Ends the run: 0 finish reached, 1 tank empty and stopped, 2 game-over countdown ran out.
  void Finish(int _result);

  // The code passed to the Finish call that ended the run (or, in the intro and the editor, that
  // showed the end screen); none while the run goes on.
  std::optional<int> result() const { return result_; }
  // "story", "race", "freeride", "editor" or "intro".
  const char* variantName() const;

  // Engine hooks.
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Points of a score part: `value` truncated, times score_multiply; a non-finite or huge value is
  // clamped to +-kMaxPoints (NaN gives 0) and logged once per run.
  static constexpr int kMaxPoints = 100'000'000;  // three parts summed still fit an int
  int points(float value, const char* what);
  // The speed read-out: ":" and the speed in whole units per second, like the dial's marks.
  static std::string speedReadout(float speed);

 private:
  Task slowMoSequence();
  bool introDayCounted_ = false;  // the intro counts its day once, however often the flag is entered
  bool zeroSpanLogged_ = false;
  bool badPointsLogged_ = false;
  bool leaving_ = false;  // ChangeScene asked for normal time; the last frame keeps it
  std::optional<int> result_;
};

}  // namespace um
