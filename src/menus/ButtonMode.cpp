#include "menus/ButtonMode.h"

#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

namespace {
void show(const Ref<SceneObject>& o) {
  if (o) o->setActive(true);
}
}  // namespace

void ButtonMode::start() {
  // The garage's unlock flags, as the garage manager loads them: race opens with the stored flag or a
  // second unlocked car, free ride with its stored flag.
  if (const PreferenceStore* store = engine().service<PreferenceStore>()) {
    int openCars = 0;
    StoreKeys::readInto(*store, StoreKeys::race, isRace);
    StoreKeys::readInto(*store, StoreKeys::freeride, isFreeRide);
    StoreKeys::readInto(*store, StoreKeys::open_cars, openCars);
    if (openCars > 0) isRace = true;
  }
  if (lock_ico && ((itRace && isRace) || (itFreeRide && isFreeRide))) lock_ico->setActive(false);
}

void ButtonMode::OpenMenu() {
  if (itRace) show(open_panel[isRace ? 1 : 0]);
  if (itFreeRide) show(open_panel[isFreeRide ? 1 : 0]);
}

}  // namespace um
