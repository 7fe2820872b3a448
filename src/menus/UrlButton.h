#pragma once
// UrlButton: the cross-promotion button. It downloads its icon ("ico.png") and the promoted app's
// identifier ("url.txt") from the cross-promotion server and only then shows itself and responds;
// a tap opens that app's store page. When either download fails, the picture is no PNG or the text
// is no application identifier, it stays hidden.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace um {

namespace ui {
class Image;
class Button;
}  // namespace ui

class UrlButton : public Component {
 public:
  Ref<ui::Image> _img;
  Ref<ui::Button> _btn;
  std::string s1;    // the promoted app's identifier
  std::string url;   // the icon picture
  std::string url2;  // the identifier text

  static constexpr size_t kMaxIconBytes = 1u << 20;
  static constexpr int kMaxIconSide = 1024;
  static constexpr size_t kMaxTextBytes = 1024;
  float timeoutSeconds = 10;
  std::function<bool(const std::string&)> openAddress;  // the browser; openUrl when empty

  void start() override;
  void OpenUrl();
  bool ready() const { return ready_; }
  bool downloading() const { return downloading_; }

 private:
  Task download();
  bool ready_ = false;
  bool downloading_ = false;
};

}  // namespace um
