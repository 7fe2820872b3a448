/*
 * Sends pointer clicks and direct presses through one activity and interactability check before
 * onClick.
 */
#include "platform/ui/Button.h"

namespace um::ui {

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

void Button::onPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  press();
}

}  // namespace um::ui
