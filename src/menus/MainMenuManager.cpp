/*
 * Loads the garage's progress and settings from the preference store and sets up the panels and
 * buttons that depend on them. awake() publishes the instance and fills the fields; start()
 * collects the upgrade buttons, works out the reward amount and opens or hides the map. MainMenu
 * and MapMenuController read total_score and open_cars through the instance. The methods that
 * change money or upgrades update the field first and then the store, so both hold the same value.
 */
#include "menus/MainMenuManager.h"

#include <cmath>

#include "gameplay/StoreKeys.h"
#include "menus/ButtonUpgrade.h"
#include "menus/MapMenuController.h"
#include "menus/MenuSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Ads.h"
#include "services/LocalizationManager.h"

namespace um {

Ref<MainMenuManager> MainMenuManager::instance;

namespace {
void setActive(const Ref<SceneObject>& obj, bool on) {
  if (obj) obj->setActive(on);
}
}  // namespace

void MainMenuManager::awake() {
  instance = this;
  PreferenceStore* store = engine().service<PreferenceStore>();
  if (!mixer)
    if (auto* audio = engine().system<AudioSystem>()) mixer = &audio->mixer();
  if (store) {
    StoreKeys::readInto(*store, StoreKeys::race, openRace);
    StoreKeys::readInto(*store, StoreKeys::freeride, openFreeRide);
    MenuSettings::read(*store, *this);
  }
  // The volumes are set after the settings are read but before the return for a missing store, so
  // the mixer then still gets the fields' defaults.
  OptionsSound();
  OptionsMusic();
  if (!store) return;
  StoreKeys::readInto(*store, StoreKeys::days, days);
  // The one default that is written back: the first car starts with a fuel tank.
  const IntKey firstFuel = StoreKeys::upgradeKey(0, 0);
  // This has to come before the grid loop, which reads the level just written into upgrades[0][0].
  // A key that is already present is kept.
  if (!StoreKeys::has(*store, firstFuel)) StoreKeys::write(*store, firstFuel, StoreKeys::firstStartFuelLevel);
  // Levels above a button's highest level are lowered by that button on its start; here only a
  // negative level is refused.
  for (int car = 0; car < kCars; ++car)
    for (int kind = 0; kind < kKinds; ++kind)
      if (auto v = StoreKeys::findInRange(*store, StoreKeys::upgradeKey(car, kind), 0, 1 << 20)) upgrades[car][kind] = *v;
  // Accepts 0 to 8, the valid car indexes for kCars = 9; with any other stored value the field
  // keeps its default.
  if (auto v = StoreKeys::findInRange(*store, StoreKeys::open_cars, 0, kCars - 1)) open_cars = *v;
  if (txt_days) {
    std::string word = "Day";
    if (LocalizationManager::instance)
      if (auto w = LocalizationManager::instance->GetWord("Day")) word = *w;
    txt_days->setText(word + " " + std::to_string(days));
  }
  StoreKeys::readInto(*store, StoreKeys::total_score, total_score);
  // Comes after the stored openRace is read, so it overrides a stored false. The result is kept in
  // the field and not written back.
  if (open_cars > 0) openRace = true;  // an unlocked second car also unlocks race
  if (auto v = StoreKeys::findInRange(*store, StoreKeys::game_mode, 0, 2)) game_mode = *v;
  // Mode 1 shows entries 1 and 3, mode 2 shows entries 2 and 3, and both hide entry 0. Mode 0 only
  // hides 1 and 2, leaving entries 0 and 3 as the scene set them.
  if (game_mode == 1) {
    setActive(btns_mode[0], false);
    setActive(btns_mode[1], true);
    setActive(btns_mode[2], false);
    setActive(btns_mode[3], true);
  } else if (game_mode == 2) {
    setActive(btns_mode[0], false);
    setActive(btns_mode[1], false);
    setActive(btns_mode[2], true);
    setActive(btns_mode[3], true);
  } else {
    setActive(btns_mode[1], false);
    setActive(btns_mode[2], false);
  }
}

void MainMenuManager::start() {
  if (Ads::instance) {
    Ads::instance->RequestAds();
    Ads::instance->RequestReward();
  }
  mutableTime().timeScale = 1;
  _btn_up.clear();
  for (ButtonUpgrade* b : scene().findObjectsOfType<ButtonUpgrade>(true)) _btn_up.emplace_back(b);
  // Relies on _btn_up having been filled just above. Passing true computes get_money without
  // showing btn_rewarded.
  RefreshRewaded(true);
  PreferenceStore* store = engine().service<PreferenceStore>();
  // Only the presence of the key counts, not its value.
  if (store && StoreKeys::has(*store, StoreKeys::tutorial)) {
    isTutorial = true;
    for (auto& t : tutorials)
      if (t) destroy(*t);
  }
  if (store) StoreKeys::readInto(*store, StoreKeys::isShowMap, isShowMap);
  if (isShowMap == 1) {
    setActive(panel_map, true);
    // The level map inside panel_map plays its progress animation once from here.
    if (panel_map)
      if (auto* map = panel_map->getComponentInChildren<MapMenuController>(true)) map->isAnimTrack = true;
    // Clears the stored request so that the map opens once; the field itself stays 1 for this
    // visit.
    if (store) StoreKeys::write(*store, StoreKeys::isShowMap, false);
  } else {
    setActive(panel_map, false);
  }
}

void MainMenuManager::update() {
  RotateWheels();
  // This only hides btn_go and never shows it. With free ride open, the button is left alone only
  // while an upgrade has been bought and isEnoughMoney is false.
  if ((isEnoughMoney || !upgrade_bought) && openFreeRide) setActive(btn_go, false);
}

void MainMenuManager::onDestroy() {
  // The check keeps a newer manager registered if its awake() ran before this one was destroyed.
  if (instance.get() == this) instance = nullptr;
}

void MainMenuManager::OptionsSound() {
  if (mixer) mixer->setFloat("volSfx", MenuSettings::volumeDb(o_sound));
}

void MainMenuManager::OptionsMusic() {
  if (mixer) mixer->setFloat("volMusic", MenuSettings::volumeDb(o_music));
}

void MainMenuManager::RefreshOpenCar() { setActive(buttons_upgrade, true); }

// Finds the lowest base price among the next upgrades and sets get_money to its cost for the
// current car. With base prices 300, 200 and 500, get_money becomes cost(200, cur_car). If no
// button offers an upgrade below 100000, get_money keeps its earlier value.
void MainMenuManager::RefreshRewaded(bool _is_start) {
  int lowest = 100000;
  for (auto& ref : _btn_up) {
    ButtonUpgrade* b = ref.get();
    // Skips destroyed buttons, finished upgrades and levels without a price entry; the last test
    // also keeps the index below within the price list.
    if (!b || b->cur_level < 0 || b->cur_level >= b->levels || b->cur_level >= static_cast<int>(b->price.size())) continue;
    int base = b->price[static_cast<size_t>(b->cur_level)];
    if (base < lowest) {
      lowest = base;
      get_money = ButtonUpgrade::cost(base, cur_car);
    }
  }
  if (!_is_start && !isEnoughMoney) setActive(btn_rewarded, true);
}

void MainMenuManager::SaveScore() {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::total_score, total_score);
}

// Needs no redraw call: MainMenu::update() compares against total_score each frame and rolls the
// counter to the new sum.
void MainMenuManager::BuyMoneyPack(int _int) {
  total_score += _int;
  SaveScore();
}

void MainMenuManager::PlayAnimUpgrade(const std::string& _str) {
  for (auto& a : animators)
    if (a) a->setTrigger(_str);
}

void MainMenuManager::RotateWheels() {
  for (auto& w : wheels_menu) {
    if (!w) continue;
    // A preview's world x is its centre on the canvas, one world unit being a hundred canvas units.
    float x = 0;
    if (auto* rt = w->getComponent<ui::RectTransform>()) x = rt->canvasRect().center().x / 100.0f;
    // The angle is set from the position rather than added to, so a wheel turns only as its
    // preview moves. A centre at canvas x 250 gives x = 2.5 and a rotation of -250; without a
    // RectTransform the rotation is 0.
    w->transform().setLocalRotation(-(x * 100.0f));
  }
}

void MainMenuManager::SaveUpgrade(int _id, int _count) {
  // Both indexes are checked before the grid or the store is touched; car 8 with upgrade 4 is the
  // last valid pair.
  if (cur_car < 0 || cur_car >= kCars || _id < 0 || _id >= kKinds) {
    Log::error("garage: no upgrade ", _id, " of car ", cur_car);
    return;
  }
  upgrades[cur_car][_id] = _count;
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::upgradeKey(cur_car, _id), _count);
}

void MainMenuManager::LoadLevel(int _int) { engine().loadScene(_int); }

// The chosen level is passed on through the store, so it is written before the scene load is
// requested.
void MainMenuManager::StartFreeRide(int _int) {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::free_level, _int);
  engine().loadScene(5);
}

}  // namespace um
