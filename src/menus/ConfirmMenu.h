#pragma once
// ConfirmMenu: the confirmation of one upgrade purchase, shared by the upgrade buttons. The confirm
// control (or the Return key) buys the upgrade of `up_btn`; the cancel control closes it.
#include "platform/core/Component.h"

namespace um {

class ButtonUpgrade;
namespace ui {
class Image;
class Text;
class Button;
}  // namespace ui

class ConfirmMenu : public Component {
 public:
  Ref<ui::Image> ico;
  Ref<ui::Text> txt;
  Ref<ui::Button> btn;
  Ref<ButtonUpgrade> up_btn;

  void update() override;
  void CloseMenu();
};

}  // namespace um
