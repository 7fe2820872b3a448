/*
 * Whichever object runs start() first claims the static instance; the identity check keeps it from
 * destroying itself.
 */
#include "menus/DataManager.h"

#include "platform/core/Engine.h"

namespace um {

Ref<DataManager> DataManager::instance;

void DataManager::start() {
  if (!instance) {
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
  } else if (instance.get() != this) {
    destroy(gameObject());
  }
}

}  // namespace um
