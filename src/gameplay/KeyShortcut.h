#pragma once
// KeyShortcut: presses its object's button when a key goes down, so a desktop player can use the
// keyboard for an on-screen control (Escape for the pause control). The button decides, as a click
// would: nothing happens while it is hidden or not interactable.
#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace um {

class KeyShortcut : public Component {
 public:
  Key key = Key::Escape;

  void update() override;
};

}  // namespace um
