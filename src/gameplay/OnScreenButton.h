#pragma once
// OnScreenButton: makes a screen image one of the driving buttons ("Gas", "Nitro", "Rot_l",
// "Rot_r"). Each frame it hands the image's screen rectangle to Input, so a touch or the mouse on
// it holds the button, whether the image is visible or not; while held it sinks a little.
#include <string>

#include "platform/core/Component.h"

namespace um {

class OnScreenButton : public Component {
 public:
  std::string buttonName;
  float pressedScale = 0.9f;

  void lateUpdate() override;
  void onDisable() override;
};

}  // namespace um
