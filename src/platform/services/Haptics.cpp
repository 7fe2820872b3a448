/*
 * Counts a pulse only when the input system reports a rumble.
 */
#include "platform/services/Haptics.h"

#include "platform/input/Input.h"

namespace um {

void GamepadHaptics::heavyImpact() {
  if (input_ && input_->rumble(1.0f, 1.0f, kPulseMilliseconds)) ++pulses_;
}

}  // namespace um
