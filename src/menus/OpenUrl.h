#pragma once
// OpenUrl: a plain link control: opens the address it is given in the browser.
#include <string>

#include "platform/core/Component.h"

namespace um {

class OpenUrl : public Component {
 public:
  void OpenWebUrl(const std::string& _str);
};

}  // namespace um
