/*
 * Needs a text on or below its object and a LocalizationManager that has already run awake, which
 * sets `instance`; if either is missing, it logs that and changes nothing.
 */
#include "services/LocaleString.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace um {

void LocaleString::RefreshString() {
  auto* text = getComponentInChildren<ui::Text>();
  if (!text) {
    Log::warning("LocaleString '", Key, "' on ", gameObject().name, ": no text to fill");
    return;
  }
  LocalizationManager* words = LocalizationManager::instance.get();
  if (!words) {
    Log::error("LocaleString '", Key, "' on ", gameObject().name, ": no LocalizationManager yet");
    return;
  }
  if (auto word = words->GetWord(Key)) text->setText(*word);
}

}  // namespace um
