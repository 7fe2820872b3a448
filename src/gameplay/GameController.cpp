#include "gameplay/GameController.h"

#include <cmath>
#include <optional>
#include <string>

#include "gameplay/Camera2DFollow.h"
#include "gameplay/LevelsManager.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/Haptics.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "services/RemoteSettingProvider.h"

namespace um {

Ref<GameController> GameController::instance;

namespace {

constexpr float kPhysicsStep = 0.02f;

void setActive(const Ref<SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

float xOf(const Ref<SceneObject>& o) { return o ? o->transform().position().x : 0.0f; }

void setText(const Ref<ui::Text>& text, const std::string& s) {
  if (text) text->text = s;
}

void setColor(const Ref<ui::Image>& image, Color c) {
  if (image) image->color = c;
}

// The progress markers live on the bar; their local x is the bar position.
void setMarkerX(const Ref<ui::RectTransform>& marker, float x) {
  if (marker) marker->anchoredPosition = {x, 0};
}

float markerX(const Ref<ui::RectTransform>& marker) { return marker ? marker->anchoredPosition.x : 0.0f; }

void setFollow(const Ref<Camera2DFollow>& follow, bool on) {
  if (follow) follow->setEnabled(on);
}

// The localised word, or the key itself when the words are missing (the lookup logs that).
std::string word(const std::string& key) {
  if (LocalizationManager::instance)
    if (auto w = LocalizationManager::instance->GetWord(key)) return *w;
  return key;
}

// Background entry by car (story, intro) or by free-ride level: six sets, 6 and up reuse 1 and 2.
int backgroundEntry(int index) {
  static constexpr int kTable[] = {0, 1, 2, 3, 4, 5, 1, 2};
  if (index >= 0 && index < 8) return kTable[index];
  return 1;
}

}  // namespace

// ---- the small operations --------------------------------------------------------------------

void GameController::Gaz() {
  if (isRace || isFreeRide) return;
  gaz -= time().deltaTime() * 0.25f / static_cast<float>(property_car_value / 2 + 1);
}

void GameController::Nitro() {
  nitro -= time().deltaTime() * 0.75f / static_cast<float>(property_car_value / 3 + 1);
}

void GameController::Ammo() {
  if (ammo >= 1) ammo -= 1;
}

void GameController::PauseGame(bool _bool) { isPause = _bool; }

void GameController::KillZombie() { killed_zombies = StoreKeys::saturatingAdd(killed_zombies, 1); }

void GameController::ScoreUpDest() {
  if (!isFinish) sc_dest = StoreKeys::saturatingAdd(sc_dest, static_cast<int64_t>(score_multiply) * (cur_car + 1));
}

void GameController::CamShake() {
  if (_cam_shake) _cam_shake->shakeDuration = 0.1f;
}

void GameController::PlayVibrate() {
  if (!isVibrate) return;
  if (auto* haptics = engine().service<Haptics>()) haptics->heavyImpact();
}

void GameController::StartSlowMo() {
  if (isRace || isSlowmo || speed < 20 || !Slow_mo) return;
  startSequence(slowMoSequence());
}

Task GameController::slowMoSequence() {
  isSlowmo = true;
  setActive(go_slow_mo, true);
  co_await WaitSeconds(0.5f);
  setActive(go_slow_mo, false);
  isSlowmo = false;
}

void GameController::CreateFirework() {
  if (!firework) return;
  Vec3 at{};
  if (SceneObject* cam = engine().findWithTag("MainCamera")) at = cam->transform().position();
  scene().instantiate(firework, {at.x, at.y, 0});
}

void GameController::IsStart() { isStart = true; }

void GameController::SaveTutNitro() {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::nitro_tut_save, true);
  if (LevelsManager::instance) LevelsManager::instance->nitro_tut_save = true;
}

void GameController::ChangeScene(int _i) {
  mutableTime().timeScale = 1;
  // The slow-motion step must not leak into a scene that has no run controller to reset it.
  mutableTime().fixedDeltaTime = kPhysicsStep;
  // The load happens at the end of the frame; the frame's own time step must not undo this.
  leaving_ = engine().loadScene(_i);
}

void GameController::Restart_game() { engine().loadScene(engine().activeSceneName()); }

void GameController::To_main_menu() { engine().loadScene(2); }

// ---- creation and start ----------------------------------------------------------------------

void GameController::awake() {
  instance = this;
  PreferenceStore* store = engine().service<PreferenceStore>();
  auto readFlag = [store](const FlagKey& key, bool& field) {
    if (store) StoreKeys::readInto(*store, key, field);
  };
  readFlag(StoreKeys::o_sound, o_sound);
  if (!mixer)
    if (auto* audio = engine().system<AudioSystem>()) mixer = &audio->mixer();
  if (mixer) mixer->setFloat("volSfx", o_sound ? 0.0f : -80.0f);
  readFlag(StoreKeys::o_music, o_music);
  if (mixer) mixer->setFloat("volMusic", o_music ? 0.0f : -80.0f);
  readFlag(StoreKeys::o_blood, o_blood);
  readFlag(StoreKeys::Slow_mo, Slow_mo);
  readFlag(StoreKeys::Zoom, isZoom);
  if (!isZoom) {
    // Invisible but still pressable: the input rectangles stay where they are.
    for (auto* img : {&img_gaz, &img_nito, &img_rot_l, &img_rot_r}) setColor(*img, Color::clear());
  }
}

void GameController::start() {
  PreferenceStore* store = engine().service<PreferenceStore>();
  auto readInto = [store](const auto& key, auto& field) {
    if (store) StoreKeys::readInto(*store, key, field);
  };

  // The ad service wrapper would be asked for an interstitial and a rewarded video here; this
  // build has no ad service, so there is nothing to request.

  for (int i = 0; i < 5; ++i) readInto(StoreKeys::upgradeKey(cur_car, i), upgrade[static_cast<size_t>(i)]);
  if (isIntro) upgrade = {4, 0, 1, 0, 1};

  readInto(StoreKeys::o_vibrate, isVibrate);
  readInto(StoreKeys::total_score, total_score);
  start_total_score = total_score;
  score_multiply = 2;
  readInto(StoreKeys::days, days);
  readInto(StoreKeys::killed_zombies, killed_zombies);
  if (LevelsManager::instance) nitro_tut_save = LevelsManager::instance->nitro_tut_save;

  if (isEditor) _finish = engine().findWithTag("Finish");
  if (!_finish) Log::error("run: the scene has no finish flag");
  _pos_fin = xOf(_finish);

  gaz = static_cast<float>(upgrade[0] + 1);
  nitro = static_cast<float>(upgrade[1]);
  minus_nitro = nitro;
  ammo = upgrade[3] * (cur_car + 2) * 5;

  std::optional<float> best;
  if (store) best = StoreKeys::find(*store, StoreKeys::pos_market_save);
  if (best) {
    setMarkerX(marker_save, *best);
  } else if (marker_save) {
    marker_save->gameObject().setActive(false);
  }

  if (!_car) Log::error("run: no player's car registered itself");
  start_x = xOf(_car);

  auto activateBackground = [this](int entry) {
    if (entry >= 0 && entry < static_cast<int>(backgrounds.size())) setActive(backgrounds[static_cast<size_t>(entry)], true);
  };
  if (isRace) {
    activateBackground(cur_car == 1 ? 1 : 0);
  } else if (isEditor) {
    return;
  } else {
    activateBackground(backgroundEntry(isFreeRide ? free_level : cur_car));
  }

  // The burn class comes before the tutorial step: a scene built without the tutorial panel must not
  // end start-up with class 0 and burn fuel at twice its car's rate.
  property_car_value = cur_car < 3 ? cur_car : 3;
  if (minus_nitro < 1 && img_nito) img_nito->gameObject().setActive(false);
  if (minus_nitro > 0 && !nitro_tut_save && nitro_tut) {
    isPause = true;
    nitro_tut->setActive(true);
  }
}

// ---- each frame ------------------------------------------------------------------------------

void GameController::update() {
  if (!isFinish) {
    score = StoreKeys::saturatingAdd(StoreKeys::saturatingAdd(sc_dist, sc_dest), sc_speed);
    if (arrow_speed) arrow_speed->transform().setLocalRotation(speed * -1.8f);
    if (arrow_gaz) arrow_gaz->transform().setLocalRotation(55 - 18 * gaz);
    if (arrow_nitro) arrow_nitro->transform().setLocalRotation(55 - 22 * nitro);
    if (gaz < 0.5f) {
      float k = mathf::pingPong(time().time(), 1);
      setColor(sensor_fuel, Color::lerp(Color::white(), Color::red(), k));
    }
  }

  // Game-over timer: also after the end, so a stopped car never shows the countdown then.
  if (speed < 0.75f) {
    timer_game_over += time().deltaTime();
    setActive(timer_go, timer_game_over >= 4 && !isRace && !isFreeRide && !isFinish);
  } else {
    timer_game_over = 0;
    setActive(timer_go, false);
  }

  Time& t = mutableTime();
  if (leaving_) {
    // ChangeScene has set normal time for the next scene.
  } else if (isPause) {
    t.timeScale = 0;
  } else if (isSlowmo) {
    t.timeScale = 0.25f;
    t.fixedDeltaTime = 0.25f * kPhysicsStep;
  } else {
    t.timeScale = 1;
    t.fixedDeltaTime = kPhysicsStep;
  }

  setText(img_ammo, ui::formatInt(ammo));
  setText(txt_speed, speedReadout(speed));

  _pox_x = xOf(_car);
  float market = _pox_x / (_pos_fin / 100) * 4 - 200;
  // A finish at x 0 with the car at 0 gives 0/0; keep the marker at the bar's left end then.
  _pos_market = std::isnan(market) ? -200.0f : mathf::clamp(market, -200, 200);
  setMarkerX(marker_car, _pos_market);

  if (!isFinish) {
    float span = _pos_fin - start_x;
    if (span != 0) {
      dist_ui = (_pox_x - start_x) / span;
      sc_dist = points(dist_ui * static_cast<float>(cur_car * 1000 + 1000), "distance");
    } else {
      // A finish flag at the car's start is a broken level: no distance score rather than a
      // division by zero.
      if (!zeroSpanLogged_) Log::error("run: the finish flag stands at the car's start x; no distance score");
      zeroSpanLogged_ = true;
      dist_ui = 0;
      sc_dist = 0;
    }
    int v = points(speed * static_cast<float>(cur_car + 1), "speed");
    if (v > sc_speed) sc_speed = v;
    if (gaz <= 0.01f && nitro <= 0.01f && speed <= 0.3f) Finish(1);
  }
}

std::string GameController::speedReadout(float v) {
  // Whole units per second, as the dial's marks and the end screen count: a float's general form
  // shows a car at rest as ":2.653803E-06". A broken value reads as standing still.
  constexpr float kMaxShown = 99999;
  float shown = std::isfinite(v) ? mathf::clamp(std::trunc(std::fabs(v)), 0, kMaxShown) : 0;
  return ":" + std::to_string(static_cast<int>(shown));
}

int GameController::points(float value, const char* what) {
  // The score is an int: a broken car (NaN or a wild speed or position) must not make the
  // conversion undefined. Such a value scores nothing, or as much as a score can hold.
  double v = std::trunc(static_cast<double>(value)) * static_cast<double>(score_multiply);
  if (std::isfinite(v) && std::fabs(v) <= kMaxPoints) return static_cast<int>(v);
  if (!badPointsLogged_) {
    Log::error("run: ", what, " score from a non-finite or huge value (", value, "); clamped");
    badPointsLogged_ = true;
  }
  if (std::isnan(v)) return 0;
  return v > 0 ? kMaxPoints : -kMaxPoints;
}

// ---- the end of the run ----------------------------------------------------------------------

void GameController::Finish(int _result) {
  if (isFinish) return;
  PreferenceStore* store = engine().service<PreferenceStore>();
  // The end of a run writes several keys in one step: one transaction, so a crash keeps all or none.
  std::optional<PreferenceStore::Batch> batch;
  if (store) batch.emplace(*store);
  auto write = [store](const auto& key, auto value) {
    if (store) StoreKeys::write(*store, key, value);
  };

  if (isIntro) {
    if (_result != 0) return;
    write(StoreKeys::pos_market_save, markerX(marker_car));
    write(StoreKeys::killed_zombies, killed_zombies);
    // The intro never sets isFinish, so the car may enter the flag again: one day per run.
    if (!introDayCounted_) {
      days = StoreKeys::saturatingAdd(days, 1);
      write(StoreKeys::days, days);
      introDayCounted_ = true;
    }
    setFollow(_cam_follow, false);
    setActive(score_menu, true);
    result_ = _result;
    return;
  }
  if (isEditor) {
    setFollow(_cam_follow, false);
    setActive(score_menu, true);
    result_ = _result;
    return;
  }

  if (!isRace) {
    total_score = StoreKeys::saturatingAdd(total_score, score);
    write(StoreKeys::total_score, total_score);
    write(StoreKeys::pos_market_save, markerX(marker_car));
    write(StoreKeys::killed_zombies, killed_zombies);
    if (_result == 2) {
      setText(txt_game_complete, word("Finish2"));
    } else if (_result == 1) {
      setText(txt_game_complete, word("Finish1"));
    } else if (_result == 0) {
      setFollow(_cam_follow, false);
      setText(txt_game_complete, word("Finish0"));
      CreateFirework();
      if (!isFreeRide) {
        write(StoreKeys::isShowMap, true);
        if (cur_car <= 7) {
          setActive(unlock_menu, true);
          if (cur_car >= 0 && cur_car < static_cast<int>(unlock_cars.size()))
            setActive(unlock_cars[static_cast<size_t>(cur_car)], true);
          if (cur_car == 0) {
            setActive(unlock_menu_race, true);
            write(StoreKeys::race, true);
          }
          write(StoreKeys::curCar, cur_car + 1);
          write(StoreKeys::open_cars, cur_car + 1);
          if (store) StoreKeys::remove(*store, StoreKeys::pos_market_save);
        } else if (cur_car == 8) {
          setActive(unlock_menu_freeride, true);
          if (unlock_menu_freeride)
            if (auto* text = unlock_menu_freeride->getComponentInChildren<ui::Text>(true))
              text->text = word("Congratulations") + " " + std::to_string(days) + " " + word("Day");
          write(StoreKeys::freeride, true);
        }
      }
    }
    days = StoreKeys::saturatingAdd(days, 1);
    write(StoreKeys::days, days);
    setActive(score_menu, true);
  }

  if (rate_us && RemoteSettingProvider::Instance() && days == RemoteSettingProvider::Instance()->RateUs)
    rate_us->setActive(true);
  result_ = _result;
  isFinish = true;
}

const char* GameController::variantName() const {
  if (isEditor) return "editor";
  if (isIntro) return "intro";
  if (isRace) return "race";
  if (isFreeRide) return "freeride";
  return "story";
}

void GameController::onDestroy() {
  if (instance == this) instance.reset();
}

}  // namespace um
