/*
 * Gives the open confirmation a keyboard route: Return calls the same Upgrade() as the button,
 * then closes the menu whether or not the purchase went through.
 */
#include "menus/ConfirmMenu.h"

#include "menus/ButtonUpgrade.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace um {

void ConfirmMenu::update() {
  Input* input = engine().system<Input>();
  if (!input || !input->getKeyDown(Key::Return)) return;
  if (ButtonUpgrade* b = up_btn.get()) b->Upgrade();
  up_btn = nullptr;
  gameObject().setActive(false);
}

void ConfirmMenu::CloseMenu() {
  // Cancelling must also disarm the button, or the abandoned purchase would stay attached to it.
  if (btn) btn->onClick.removeAllListeners();
  up_btn = nullptr;
  gameObject().setActive(false);
}

}  // namespace um
