#pragma once
// ButtonMode: a mode button of the garage (race or free ride). It shows its lock sign until the mode
// is unlocked, and opens the mode's own panel, or the panel that tells the mode is still locked.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class ButtonMode : public Component {
 public:
  bool itRace = false;      // this button opens race mode
  bool itFreeRide = false;  // this button opens free ride
  Ref<SceneObject> lock_ico;
  std::array<Ref<SceneObject>, 2> open_panel;  // [0] the locked-mode panel, [1] the mode's own panel
  bool isRace = false;      // copies of the garage's unlock flags, taken on start
  bool isFreeRide = false;

  void OpenMenu();

  void start() override;
};

}  // namespace um
