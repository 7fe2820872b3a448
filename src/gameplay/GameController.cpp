#include "gameplay/GameController.h"

#include <cmath>
#include <optional>
#include <string>

#include "gameplay/RunLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

Ref<GameController> GameController::instance;

namespace {

constexpr float kPhysicsStep = 0.02f;

void setActive(const Ref<SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}

float xOf(const Ref<SceneObject>& o) { return o ? o->transform().position().x : 0.0f; }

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

void GameController::KillZombie() { killed_zombies += 1; }

void GameController::ScoreUpDest() {
  if (!isFinish) sc_dest += score_multiply * (cur_car + 1);
}

void GameController::CamShake() { links::setShake(_cam_shake, 0.1f); }

void GameController::PlayVibrate() {
  if (isVibrate) links::vibrate(engine());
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
  if (auto* store = engine().service<PreferenceStore>()) store->setInt(links::key::nitro_tut_save, 1);
  links::setLevelsManagerTutSeen();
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
  auto readFlag = [store](const char* key, bool& field) {
    if (store && store->hasKey(key)) field = store->getInt(key) != 0;
  };
  readFlag(links::key::o_sound, o_sound);
  links::setMixerVolume(engine(), mixer, "volSfx", o_sound ? 0.0f : -80.0f);
  readFlag(links::key::o_music, o_music);
  links::setMixerVolume(engine(), mixer, "volMusic", o_music ? 0.0f : -80.0f);
  readFlag(links::key::o_blood, o_blood);
  readFlag(links::key::Slow_mo, Slow_mo);
  readFlag(links::key::Zoom, isZoom);
  if (!isZoom) {
    // Invisible but still pressable: the input rectangles stay where they are.
    for (auto* img : {&img_gaz, &img_nito, &img_rot_l, &img_rot_r}) links::setImageColor(*img, Color::clear());
  }
}

void GameController::start() {
  PreferenceStore* store = engine().service<PreferenceStore>();
  auto has = [store](const std::string& key) { return store && store->hasKey(key); };

  links::requestAds(engine());

  for (int i = 0; i < 5; ++i) {
    std::string key = links::key::upgrades(cur_car, i);
    if (has(key)) upgrade[static_cast<size_t>(i)] = store->getInt(key);
  }
  if (isIntro) upgrade = {4, 0, 1, 0, 1};

  if (has(links::key::o_vibrate)) isVibrate = store->getInt(links::key::o_vibrate) != 0;
  if (has(links::key::total_score)) total_score = store->getInt(links::key::total_score);
  start_total_score = total_score;
  score_multiply = 2;
  if (has(links::key::days)) days = store->getInt(links::key::days);
  if (has(links::key::killed_zombies)) killed_zombies = store->getInt(links::key::killed_zombies);
  links::readLevelsManagerTutSeen(nitro_tut_save);

  if (isEditor) _finish = engine().findWithTag("Finish");
  if (!_finish) Log::error("run: the scene has no finish flag");
  _pos_fin = xOf(_finish);

  gaz = static_cast<float>(upgrade[0] + 1);
  nitro = static_cast<float>(upgrade[1]);
  minus_nitro = nitro;
  ammo = upgrade[3] * (cur_car + 2) * 5;

  if (has(links::key::pos_market_save)) {
    if (marker_save) links::setMarkerX(marker_save, store->getFloat(links::key::pos_market_save));
  } else if (marker_save) {
    links::markerObject(marker_save).setActive(false);
  }

  if (!_car) Log::error("run: no player's car registered itself");
  start_x = xOf(_car);

  auto activateBackground = [this](int entry) {
    if (entry >= 0 && entry < static_cast<int>(backgrounds.size())) setActive(backgrounds[static_cast<size_t>(entry)], true);
  };
  if (isRace) {
    activateBackground(cur_car == 1 ? 1 : 0);
  } else if (isEditor) {
    startedUp_ = true;
    return;
  } else {
    activateBackground(backgroundEntry(isFreeRide ? free_level : cur_car));
  }

  if (minus_nitro < 1 && img_nito) links::imageObject(img_nito).setActive(false);
  if (minus_nitro > 0 && !nitro_tut_save) {
    if (!nitro_tut) {
      startedUp_ = true;
      return;
    }
    isPause = true;
    nitro_tut->setActive(true);
  }
  property_car_value = cur_car < 3 ? cur_car : 3;
  startedUp_ = true;
}

// ---- each frame ------------------------------------------------------------------------------

void GameController::update() {
  if (!isFinish) {
    score = sc_dist + sc_dest + sc_speed;
    if (arrow_speed) arrow_speed->transform().setLocalRotation(speed * -1.8f);
    if (arrow_gaz) arrow_gaz->transform().setLocalRotation(55 - 18 * gaz);
    if (arrow_nitro) arrow_nitro->transform().setLocalRotation(55 - 22 * nitro);
    if (gaz < 0.5f) {
      float k = mathf::pingPong(time().time(), 1);
      links::setImageColor(sensor_fuel, Color::lerp(Color::white(), Color::red(), k));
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

  links::setText(img_ammo, std::to_string(ammo));
  links::setText(txt_speed, ":" + links::formatFloat(speed));

  _pox_x = xOf(_car);
  float market = _pox_x / (_pos_fin / 100) * 4 - 200;
  // A finish at x 0 with the car at 0 gives 0/0; keep the marker at the bar's left end then.
  _pos_market = std::isnan(market) ? -200.0f : mathf::clamp(market, -200, 200);
  links::setMarkerX(marker_car, _pos_market);

  if (!isFinish) {
    float span = _pos_fin - start_x;
    if (span != 0) {
      dist_ui = (_pox_x - start_x) / span;
      sc_dist = score_multiply * static_cast<int>(dist_ui * static_cast<float>(cur_car * 1000 + 1000));
    } else {
      // A finish flag at the car's start is a broken level: no distance score rather than a
      // division by zero.
      if (!zeroSpanLogged_) Log::error("run: the finish flag stands at the car's start x; no distance score");
      zeroSpanLogged_ = true;
      dist_ui = 0;
      sc_dist = 0;
    }
    int v = score_multiply * static_cast<int>(speed * static_cast<float>(cur_car + 1));
    if (v > sc_speed) sc_speed = v;
    if (gaz <= 0.01f && nitro <= 0.01f && speed <= 0.3f) Finish(1);
  }
}

// ---- the end of the run ----------------------------------------------------------------------

void GameController::Finish(int _result) {
  if (isFinish) return;
  PreferenceStore* store = engine().service<PreferenceStore>();

  if (isIntro) {
    if (_result != 0) return;
    if (store) {
      PreferenceStore::Batch batch(*store);
      store->setFloat(links::key::pos_market_save, links::markerX(marker_car));
      store->setInt(links::key::killed_zombies, killed_zombies);
      // The intro never sets isFinish, so the car may enter the flag again: one day per run.
      if (!introDayCounted_) {
        days += 1;
        store->setInt(links::key::days, days);
      }
    } else if (!introDayCounted_) {
      days += 1;
    }
    introDayCounted_ = true;
    result_ = _result;
    links::setFollowEnabled(_cam_follow, false);
    setActive(score_menu, true);
    return;
  }
  if (isEditor) {
    links::setFollowEnabled(_cam_follow, false);
    setActive(score_menu, true);
    result_ = _result;
    return;
  }

  if (!isRace) {
    std::optional<PreferenceStore::Batch> batch;
    if (store) batch.emplace(*store);
    total_score += score;
    if (store) {
      store->setInt(links::key::total_score, total_score);
      store->setFloat(links::key::pos_market_save, links::markerX(marker_car));
      store->setInt(links::key::killed_zombies, killed_zombies);
    }
    if (_result == 2) {
      links::setText(txt_game_complete, links::word(engine(), "Finish2"));
    } else if (_result == 1) {
      links::setText(txt_game_complete, links::word(engine(), "Finish1"));
    } else if (_result == 0) {
      links::setFollowEnabled(_cam_follow, false);
      links::setText(txt_game_complete, links::word(engine(), "Finish0"));
      CreateFirework();
      if (!isFreeRide) {
        if (store) store->setInt(links::key::isShowMap, 1);
        if (cur_car <= 7) {
          setActive(unlock_menu, true);
          if (cur_car >= 0 && cur_car < static_cast<int>(unlock_cars.size()))
            setActive(unlock_cars[static_cast<size_t>(cur_car)], true);
          if (cur_car == 0) {
            setActive(unlock_menu_race, true);
            if (store) store->setInt(links::key::race, 1);
          }
          if (store) {
            store->setInt(links::key::curCar, cur_car + 1);
            store->setInt(links::key::open_cars, cur_car + 1);
            store->deleteKey(links::key::pos_market_save);
          }
        } else if (cur_car == 8) {
          setActive(unlock_menu_freeride, true);
          if (unlock_menu_freeride) {
            links::setChildText(*unlock_menu_freeride, links::word(engine(), "Congratulations") + " " +
                                                           std::to_string(days) + " " +
                                                           links::word(engine(), "Day"));
          }
          if (store) store->setInt(links::key::freeride, 1);
        }
      }
    }
    days += 1;
    if (store) store->setInt(links::key::days, days);
    setActive(score_menu, true);
  }

  if (rate_us && days == links::rateUsDay(engine())) rate_us->setActive(true);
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
