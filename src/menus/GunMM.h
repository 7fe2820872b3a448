#pragma once
// GunMM: the gun on a car preview, shown once the selected car has an ammunition upgrade.
#include "platform/core/Component.h"

namespace um {

class MainMenuManager;
namespace ui {
class Image;
}

class GunMM : public Component {
 public:
  Ref<MainMenuManager> _mmm;
  Ref<ui::Image> _img;

  void start() override;
  void update() override;
};

}  // namespace um
