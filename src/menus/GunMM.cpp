/*
 * Checks every frame, so the gun follows both a change of car and a purchase; kind 3 is the
 * ammunition level.
 */
#include "menus/GunMM.h"

#include "menus/MainMenuManager.h"
#include "platform/ui/Image.h"

namespace um {

void GunMM::start() {
  _mmm = MainMenuManager::instance;
  _img = getComponent<ui::Image>();
}

void GunMM::update() {
  MainMenuManager* m = _mmm.get();
  if (!m || !_img || m->cur_car < 0 || m->cur_car >= MainMenuManager::kCars) return;
  _img->setEnabled(m->upgrades[m->cur_car][3] > 0);
}

}  // namespace um
