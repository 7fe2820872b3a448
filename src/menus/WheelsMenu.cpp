/*
 * Registers the wheel's object with the garage once, then each frame reads entry 4 of the selected
 * car's upgrades and shows the picture for that level.
 */
#include "menus/WheelsMenu.h"

#include <algorithm>

#include "menus/MainMenuManager.h"
#include "platform/ui/Image.h"

namespace um {

void WheelsMenu::start() {
  _mmm = MainMenuManager::instance;
  _img = getComponent<ui::Image>();
  if (_mmm) _mmm->wheels_menu.emplace_back(&gameObject());
}

void WheelsMenu::update() {
  MainMenuManager* m = _mmm.get();
  // cur_car indexes upgrades directly, so an index out of range leaves the last picture standing.
  if (!m || m->cur_car < 0 || m->cur_car >= MainMenuManager::kCars) return;
  cur_wheel = m->upgrades[m->cur_car][4];
  // A level without its own picture shows the last one.
  if (_img && !imgs.empty()) _img->vectorSprite = imgs[static_cast<size_t>(std::clamp(cur_wheel, 0, static_cast<int>(imgs.size()) - 1))];
}

}  // namespace um
