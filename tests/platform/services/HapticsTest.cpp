// Haptics: a pulse reaches only gamepads; without one it does nothing and breaks nothing.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/services/Haptics.h"

namespace um {

TEST(Haptics, WithoutAGamepadAPulseDoesNothing) {
  Input input(InputOptions{false});
  ASSERT_EQ(input.gamepadCount(), 0);
  GamepadHaptics haptics(&input);
  haptics.heavyImpact();
  haptics.heavyImpact();
  EXPECT_EQ(haptics.pulses(), 0);

  GamepadHaptics noInput(nullptr);
  noInput.heavyImpact();
  EXPECT_EQ(noInput.pulses(), 0);
}

}  // namespace um
