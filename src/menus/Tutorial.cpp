#include "menus/Tutorial.h"

#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

void Tutorial::StartTutorial() {
  PreferenceStore* store = engine().service<PreferenceStore>();
  // The garage knows the tutorial exactly when the key was there at its start; written once.
  if (!store || StoreKeys::has(*store, StoreKeys::tutorial)) return;
  StoreKeys::write(*store, StoreKeys::tutorial, 1);
}

}  // namespace um
