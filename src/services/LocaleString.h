#pragma once
// LocaleString: fills the first UI text on its object or below it with the word for Key.
#include <string>

#include "platform/core/Component.h"

namespace um {

class LocaleString : public Component {
 public:
  std::string Key;

  void start() override { RefreshString(); }
  // Shows the word for Key; a missing word (logged) leaves the text as it was.
  void RefreshString();
};

}  // namespace um
