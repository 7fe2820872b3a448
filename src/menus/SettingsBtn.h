#pragma once
// SettingsBtn: one settings toggle of the title menu, named by the setting it switches. A tap
// flips it, rewrites its label ("Sound: on") and stores the setting at once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

namespace ui {
class Text;
}
class DemoMenu;

class SettingsBtn : public Component {
 public:
  std::string name_btn;  // "Sound", "Music", "Blood", "Vibrate", "Slow-mo", "Buttons" or "Zoom"
  Ref<ui::Text> txt_btn;
  bool isOn = false;
  Ref<DemoMenu> demo_menu;

  void start() override;
  void ButtonOnOff();

 private:
  void writeLabel();
};

}  // namespace um
