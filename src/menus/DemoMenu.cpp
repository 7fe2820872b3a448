/*
 * Runs the title menu in two phases: awake() loads the settings and sets the mixer, then start()
 * reads progress from the store and hides the locks of opened modes. The mode buttons check those
 * flags and pass through startMode(), which records the choice before the next scene loads.
 */
#include "menus/DemoMenu.h"

#include <limits>

#include "gameplay/StoreKeys.h"
#include "menus/MenuSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/OpenUrl.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

Ref<DemoMenu> DemoMenu::instance;

void DemoMenu::awake() {
  instance = this;
  if (!mixer)
    if (auto* audio = engine().system<AudioSystem>()) mixer = &audio->mixer();
  // Settings come before the two calls below, which turn o_sound and o_music into volumes. Without
  // a store the defaults apply.
  if (PreferenceStore* store = engine().service<PreferenceStore>()) MenuSettings::read(*store, *this);
  OptionsSound();
  OptionsMusic();
}

void DemoMenu::start() {
  // Time scale outlives a scene, so a run left while paused would otherwise freeze the menu.
  mutableTime().timeScale = 1;
  if (PreferenceStore* store = engine().service<PreferenceStore>()) {
    // A missing or negative day count is not taken over, so days keeps its value.
    if (auto d = StoreKeys::findInRange(*store, StoreKeys::days, 0, std::numeric_limits<int32_t>::max())) days = *d;
    StoreKeys::readInto(*store, StoreKeys::race, openRace);
    StoreKeys::readInto(*store, StoreKeys::freeride, openFreeRide);
  }
  if (openRace && locks_mode[0]) locks_mode[0]->setActive(false);
  if (openFreeRide && locks_mode[1]) locks_mode[1]->setActive(false);
  OptionsSound();
  OptionsMusic();
}

void DemoMenu::onDestroy() {
  // Another menu may already have claimed the instance in its awake(); only the current holder
  // clears it.
  if (instance.get() == this) instance.reset();
}

void DemoMenu::OptionsSound() {
  if (mixer) mixer->setFloat("volSfx", MenuSettings::volumeDb(o_sound));
}

void DemoMenu::OptionsMusic() {
  if (mixer) mixer->setFloat("volMusic", MenuSettings::volumeDb(o_music));
}

void DemoMenu::NewGame() {
  // Day 0 opens with the first-day intro; a build without that scene starts like any other day.
  if (days == 0 && engine().findScene(kIntro)) {
    engine().loadScene(kIntro);
    return;
  }
  startMode(0);
}

void DemoMenu::RaceMode() {
  if (!openRace) {
    if (panel_race) panel_race->setActive(true);
    return;
  }
  startMode(1);
}

void DemoMenu::FreeRideMode() {
  if (!openFreeRide) {
    if (panel_free_ride) panel_free_ride->setActive(true);
    return;
  }
  startMode(2);
}

void DemoMenu::startMode(int mode) {
  // Mode 0 is the story, 1 race, 2 free ride. Store it before loading, so the next scene can read
  // it; a failed write is logged and does not stop the start.
  if (PreferenceStore* store = engine().service<PreferenceStore>())
    if (!StoreKeys::write(*store, StoreKeys::game_mode, mode)) Log::error("title: the game mode could not be stored");
  if (!engine().findScene(kGarage)) {
    // A build without the garage still plays: straight into the story run.
    Log::warning("title: no garage scene; starting the story run");
    engine().loadScene("Game");
    return;
  }
  engine().loadScene(kGarage);
}

void DemoMenu::ChangeScene(int _i) { engine().loadScene(_i); }

void DemoMenu::ExitGame() { engine().quit(); }

void DemoMenu::OpenWebSite(const std::string& url) { openUrl(url); }

}  // namespace um
