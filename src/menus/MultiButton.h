#pragma once
// MultiButton: a link button in the device's language: Russian devices get the second picture and
// address, every other language the first.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace um {

namespace ui {
class Image;
}

class MultiButton : public Component {
 public:
  bool isEn = true;
  int lang = 0;  // 1 Russian, else 0
  std::vector<ui::SpriteRef> sp_icons;
  std::vector<std::string> urls;
  Ref<ui::Image> img;
  std::function<bool(const std::string&)> openAddress;  // the browser; openUrl when empty

  void start() override;
  void OpenSite();
};

}  // namespace um
