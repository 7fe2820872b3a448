#pragma once
// RewardedButton: offers money for watching a rewarded video: on a run's end screen the run's score
// again, in the garage a money pack. After one payout it hides itself; the panel that owns it shows it
// again.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace um {

namespace ui {
class Text;
class Button;
}  // namespace ui

class RewardedButton : public Component {
 public:
  int get_money = 0;
  Ref<ui::Text> txt_money;
  std::string placementId = "rewardedVideo";
  Ref<ui::Button> adButton;
  std::string gameId;
  bool isGame = false;
  std::function<void()> callbackInter;

  void update() override;
  void ShowAd();
  void GetMoney();
};

}  // namespace um
