#pragma once
// WheelsMenu: a wheel on a car preview. It shows the wheels upgrade of the selected car and
// registers itself with the garage, which rolls it as the carousel moves.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/VectorSprite.h"

namespace um {

class MainMenuManager;
namespace ui {
class Image;
}

class WheelsMenu : public Component {
 public:
  Ref<MainMenuManager> _mmm;
  Ref<ui::Image> _img;
  std::vector<SpritePtr> imgs;  // one per wheels level, from 0
  int cur_wheel = 0;

  void start() override;
  void update() override;
};

}  // namespace um
