#include "platform/services/Haptics.h"

#if __has_include("platform/input/Input.h")
#include "platform/input/Input.h"
#define UM_HAS_INPUT 1
#endif

namespace um {

void GamepadHaptics::heavyImpact() {
#ifdef UM_HAS_INPUT
  if (input_ && input_->rumble(1.0f, 1.0f, kPulseMilliseconds)) ++pulses_;
#endif
}

}  // namespace um
