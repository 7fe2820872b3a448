#include "gameplay/LevelsManager.h"

#include "gameplay/StoreKeys.h"

#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

Ref<LevelsManager> LevelsManager::instance;

void LevelsManager::awake() {
  // A later manager replaces the earlier one; the earlier object goes, so scene loads do not pile
  // up managers in the persistent scene.
  if (LevelsManager* old = instance.get(); old && old != this) destroy(old->gameObject());
  instance = this;
  engine().dontDestroyOnLoad(gameObject());
  if (PreferenceStore* store = engine().service<PreferenceStore>())
    StoreKeys::readInto(*store, StoreKeys::nitro_tut_save, nitro_tut_save);
}

void LevelsManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace um
