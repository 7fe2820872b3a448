/*
 * Labels the race buttons and shuts those above the stored unlock index when the panel starts.
 * StartRace() passes the chosen race to the race scene through the store, so it writes cur_race
 * before requesting the load.
 */
#include "menus/RaceMenu.h"

#include <string>

#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace um {

namespace {
constexpr int kRaceScene = 4;
}

void RaceMenu::start() {
  open_race_levels = 0;
  if (PreferenceStore* store = engine().service<PreferenceStore>()) {
    StoreKeys::readInto(*store, StoreKeys::open_race_levels, open_race_levels);
    if (open_race_levels < 0) {
      // Below the first race every button would be shut: the first race is always open.
      Log::error("stored \"open_race_levels\" = ", open_race_levels, " is below 0; using 0");
      open_race_levels = 0;
    }
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    ui::Button* b = buttons[i].get();
    if (!b) continue;
    if (auto* text = b->getComponentInChildren<ui::Text>(true)) text->text = std::to_string(i + 1);
    // The index counts from 0 and the label from 1: with open_race_levels at 2, the buttons
    // labelled 1 to 3 are left as they were and the fourth onward are shut.
    if (static_cast<int>(i) > open_race_levels) b->setInteractable(false);
  }
}

void RaceMenu::StartRace(int _int) {
  if (PreferenceStore* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::cur_race, _int);
  engine().loadScene(kRaceScene);
}

}  // namespace um
