/*
 * Sells upgrade levels in two stages. ConfirmUpgrade() checks the money and arms the shared
 * confirmation menu; Upgrade(), reached from that menu's button or its Return key, checks again,
 * takes the money and stores the level. MainMenuManager owns the money and the level table, while
 * cur_car, cur_level and total_score here are working copies that refreshLabel(), update() and the
 * purchase bring up to date.
 */
#include "menus/ButtonUpgrade.h"

#include <algorithm>
#include <cstdint>

#include "gameplay/StoreKeys.h"
#include "menus/ConfirmMenu.h"
#include "menus/MainMenuManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace um {

namespace {
const std::string kDollar = "<color=lime> $</color>";
constexpr Color kGrey = Color::rgb8(128, 128, 128);
}  // namespace

// Works in 64 bits so the product cannot wrap before it is clamped. Base 500 for car 2 gives 500 x
// 3 x 3 = 4500.
int ButtonUpgrade::cost(int base, int car) {
  int64_t k = static_cast<int64_t>(car) + 1;
  int64_t c = static_cast<int64_t>(base) * k * k;
  // A price table is designer data; a price that does not fit the money's int is out of reach.
  return static_cast<int>(std::clamp<int64_t>(c, INT32_MIN, INT32_MAX));
}

int ButtonUpgrade::nextCost() const {
  // The current level is also the index of the next price: at level 0 the entry 0 is charged.
  // Running past either the level limit or the price table gives -1, which callers must test
  // before comparing with money.
  if (cur_level < 0 || cur_level >= levels || cur_level >= static_cast<int>(price.size())) return -1;
  return cost(price[static_cast<size_t>(cur_level)], cur_car);
}

void ButtonUpgrade::clampLevels() {
  MainMenuManager* m = MainMenuManager::instance.get();
  if (!m || id < 0 || id >= MainMenuManager::kKinds) return;
  // Goes through every car, not just the selected one, because the carousel can switch cars later
  // without another start(). Only the table in memory is corrected here.
  for (int car = 0; car < MainMenuManager::kCars; ++car) {
    int& level = m->upgrades[car][id];
    if (level > levels) {
      Log::error("stored \"", StoreKeys::upgradeKey(car, id).text(), "\" = ", level, " is outside 0..", levels, "; using ", levels);
      level = levels;
    }
  }
}

void ButtonUpgrade::refreshLabel() {
  MainMenuManager* m = MainMenuManager::instance.get();
  if (m) {
    cur_car = std::clamp(m->cur_car, 0, MainMenuManager::kCars - 1);
    if (id >= 0 && id < MainMenuManager::kKinds) cur_level = m->upgrades[cur_car][id];
  }
  // The bar grows with the level: level 3 is 3 x 11.4 = 34.2 units wide, level 0 has no width.
  if (transform) transform->sizeDelta = {static_cast<float>(cur_level) * kBarStep, kBarHeight};
  if (!_txtPrice) return;
  int c = nextCost();
  if (cur_level >= levels || c < 0) _txtPrice->setText(kMax);
  else _txtPrice->setText(std::to_string(c) + kDollar);
}

void ButtonUpgrade::start() {
  if (!_txtPrice) _txtPrice = getComponentInChildren<ui::Text>(true);
  if (static_cast<int>(price.size()) < levels) {
    Log::error("upgrade button ", id, ": ", price.size(), " prices for ", levels, " levels; the missing ones are not sold");
  }
  // Clamp first, so that the label and bar are built from a corrected level.
  clampLevels();
  refreshLabel();
}

void ButtonUpgrade::RefreshUpgrade() {
  if (!_txtPrice) _txtPrice = getComponentInChildren<ui::Text>(true);
  refreshLabel();
}

void ButtonUpgrade::update() {
  MainMenuManager* m = MainMenuManager::instance.get();
  if (!m) return;
  total_score = m->total_score;
  int c = nextCost();
  // A finished upgrade leaves the label's colour alone and does not count as something the player
  // can afford.
  if (c < 0) return;
  if (total_score < c) {
    if (_txtPrice) _txtPrice->color = kGrey;
  } else {
    if (_txtPrice) _txtPrice->color = Color::white();
    // This flag is only raised here and lowered by a purchase; after that, any button whose next
    // level is still affordable raises it again in its own update.
    m->isEnoughMoney = true;
  }
}

void ButtonUpgrade::ConfirmUpgrade() {
  if (cur_level >= levels) return;
  MainMenuManager* m = MainMenuManager::instance.get();
  if (m) total_score = m->total_score;
  int c = nextCost();
  if (c < 0) return;  // a level without a price is not sold
  if (total_score < c) {
    if (no_money_menu) no_money_menu->setActive(true);
    return;
  }
  ConfirmMenu* menu = confirmMenu.get();
  if (!menu) return;
  if (menu->ico && ico) {
    menu->ico->sprite = ico->sprite;
    menu->ico->vectorSprite = ico->vectorSprite;
    menu->ico->pixelsPerUnit = ico->pixelsPerUnit;
    menu->ico->setNativeSize();
  }
  if (menu->txt) {
    // Word keys count from 1, so kind 0 looks up "Upgrade1". A missing word leaves the text as it
    // was.
    std::string key = "Upgrade" + std::to_string(id + 1);
    if (LocalizationManager::instance)
      if (auto w = LocalizationManager::instance->GetWord(key)) menu->txt->setText(*w);
  }
  // One purchase waits at a time: a second tap, on this button or another, replaces it.
  if (menu->btn) {
    // Without this, listeners of an earlier request would stay, and one tap would buy those
    // upgrades too.
    menu->btn->onClick.removeAllListeners();
    Ref<ButtonUpgrade> self = this;
    menu->btn->onClick.addListener([self] {
      if (self) self->Upgrade();
    });
  }
  // The Return key finds its purchase through this reference, so it must name the same button as
  // the listener above.
  menu->up_btn = this;
  menu->gameObject().setActive(true);
}

void ButtonUpgrade::Upgrade() {
  MainMenuManager* m = MainMenuManager::instance.get();
  ConfirmMenu* menu = confirmMenu.get();
  // Drops both routes to a purchase, the listener and up_btn, so one confirmation cannot pay
  // twice.
  auto closeMenu = [menu] {
    if (!menu) return;
    if (menu->btn) menu->btn->onClick.removeAllListeners();
    menu->up_btn = nullptr;
    menu->gameObject().setActive(false);
  };
  int c = nextCost();
  // The money is checked again here: it may have changed since the confirmation opened.
  if (!m || c < 0 || m->total_score < c) {
    if (m && c >= 0 && no_money_menu) no_money_menu->setActive(true);
    closeMenu();
    return;
  }
  m->isEnoughMoney = false;
  m->upgrade_bought = true;
  m->total_score -= c;
  m->SaveScore();
  total_score = m->total_score;
  // Raise the level only after the price was taken: nextCost() depends on it, and the label, bar
  // and SaveUpgrade() below need the new value.
  ++cur_level;
  if (_txtPrice) {
    int next = nextCost();
    _txtPrice->setText(next < 0 ? kMax : std::to_string(next) + kDollar);
  }
  if (transform) transform->sizeDelta = {static_cast<float>(cur_level) * kBarStep, kBarHeight};
  if (menu) menu->gameObject().setActive(false);
  m->RefreshRewaded(false);
  m->PlayAnimUpgrade("Trigger");
  m->SaveUpgrade(id, cur_level);
  closeMenu();
}

}  // namespace um
