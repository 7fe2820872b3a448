/*
 * Polls the key each frame; without an input system or a button on the object, a press does
 * nothing.
 */
#include "gameplay/KeyShortcut.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace um {

void KeyShortcut::update() {
  Input* input = engine().system<Input>();
  if (!input || !input->getKeyDown(key)) return;
  if (auto* button = getComponent<ui::Button>()) button->press();
}

}  // namespace um
