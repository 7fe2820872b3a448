#include "services/RandomTXT.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/LocalizationManager.h"

namespace um {

void RandomTXT::awake() { txt = getComponent<ui::Text>(); }

void RandomTXT::onEnable() {
  if (str_txt.empty()) return;
  i_txt = random().range(0, static_cast<int>(str_txt.size()));
  LocalizationManager* words = LocalizationManager::instance.get();
  if (!words) {
    Log::error("RandomTXT on ", gameObject().name, ": no LocalizationManager for '", str_txt[i_txt], "'");
    return;
  }
  // A missing word is logged by the manager; the text keeps what it showed.
  if (auto word = words->GetWord(str_txt[i_txt]); word && txt) txt->setText(*word);
}

}  // namespace um
