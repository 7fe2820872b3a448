#pragma once
// ButtonUpgrade: one upgrade kind of the car selected in the carousel. It shows the price of the
// next level and a level bar, opens the confirmation (or the no-money panel) when tapped, and pays
// and raises the level when the purchase is confirmed. The levels live in MainMenuManager.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace um {

class ConfirmMenu;
namespace ui {
class Text;
class Image;
class RectTransform;
}  // namespace ui

class ButtonUpgrade : public Component {
 public:
  std::string name;
  int id = 0;  // the upgrade kind, 0 to 4
  Ref<ui::Text> _txtPrice;
  std::vector<int> price;  // base price of each level to buy; entry 0 buys level 1
  int levels = 0;
  int cur_level = 0;
  Ref<ui::RectTransform> transform;  // the level bar
  Ref<ConfirmMenu> confirmMenu;
  Ref<ui::Image> ico;
  Ref<SceneObject> no_money_menu;
  int cur_car = 0;
  int total_score = 0;

  static constexpr float kBarStep = 11.4f;  // bar width per level, canvas units
  static constexpr float kBarHeight = 14;
  static inline const std::string kMax = "<color=lime>max.</color>";

  // The price of a level of base price `base` for car `car`: base x (car + 1)^2.
  static int cost(int base, int car);
  // The price of the next level of the selected car, or -1 when the upgrade is finished.
  int nextCost() const;

  void start() override;
  void update() override;

  void RefreshUpgrade();
  void ConfirmUpgrade();
  void Upgrade();

 private:
  void refreshLabel();
  void clampLevels();
};

}  // namespace um
