#pragma once
// TutorialPanel: a tutorial that stops the game clock from the moment it shows until it is closed,
// by its control or by Space; closing brings normal speed back. In a run it holds the run's pause.
#include <functional>

#include "platform/core/Component.h"

namespace um {

namespace ui {
class Text;
}

class TutorialPanel : public Component {
 public:
  Ref<ui::Text> btn_space, btn_ctrl, btn_rot_l, btn_rot_r;
  std::function<void()> onClose;  // what else closing does (the nitro tutorial stores that it was seen)

  void onEnable() override;
  void update() override;
  void CloseTutorial();
};

}  // namespace um
