/*
 * Copies the unlock flags once at start and later uses them as the index into open_panel, so a
 * mode unlocked afterwards shows only after another start. Without a garage manager the flags keep
 * their preset values.
 */
#include "menus/ButtonMode.h"

#include "menus/MainMenuManager.h"
#include "platform/core/SceneObject.h"

namespace um {

namespace {
void show(const Ref<SceneObject>& o) {
  if (o) o->setActive(true);
}
}  // namespace

void ButtonMode::start() {
  if (MainMenuManager* mmm = MainMenuManager::instance.get()) {
    isRace = mmm->openRace;
    isFreeRide = mmm->openFreeRide;
  }
  if (lock_ico && ((itRace && isRace) || (itFreeRide && isFreeRide))) lock_ico->setActive(false);
}

void ButtonMode::OpenMenu() {
  if (itRace) show(open_panel[isRace ? 1 : 0]);
  if (itFreeRide) show(open_panel[isFreeRide ? 1 : 0]);
}

}  // namespace um
