/*
 * Shows the money on offer and pays it when the rewarded ad calls back. update() refreshes the
 * amount from the run or the garage menu, ShowAd() hands Ads a callback, and that callback ends in
 * GetMoney(), which pays and hides the object.
 */
#include "services/RewardedButton.h"

#include <memory>

#include "gameplay/GameController.h"
#include "gameplay/StoreKeys.h"
#include "menus/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "services/Ads.h"
#include "services/InterstitialTimer.h"

namespace um {

void RewardedButton::update() {
  if (isGame) {
    if (GameController::instance) get_money = GameController::instance->score;
  } else if (MainMenuManager::instance) {
    get_money = MainMenuManager::instance->get_money;
  }
  if (txt_money) txt_money->text = "+" + std::to_string(get_money);
}

void RewardedButton::ShowAd() {
  if (!Ads::instance) return;
  Ref<RewardedButton> self(this);
  // Copies of the callback share this flag, so a repeated call pays nothing; each ShowAd() makes a
  // new one.
  auto paid = std::make_shared<bool>(false);
  callbackInter = [self, paid] {
    if (*paid) return;
    *paid = true;
    if (RewardedButton* b = self.get()) b->GetMoney();
  };
  Ads::instance->ShowReward(callbackInter);
}

void RewardedButton::GetMoney() {
  if (isGame) {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    // Added before the doubling: with a score of 300 and a total of 1000, the total becomes 1300
    // and the score 600.
    gc->total_score += gc->score;
    gc->score *= 2;
    if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::total_score, gc->total_score);
    gameObject().setActive(false);
    if (InterstitialTimer::Instance) InterstitialTimer::Instance->ResetTimer();
    return;
  }
  if (MainMenuManager::instance) MainMenuManager::instance->BuyMoneyPack(get_money);
  gameObject().setActive(false);
}

}  // namespace um
