#pragma once
// RandomTXT: each time its object is shown, a word picked at random from the keys in str_txt
// (loading-screen tips and the like). Picks are independent: the same word may come twice.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace um {

class RandomTXT : public Component {
 public:
  Ref<ui::Text> txt;                 // the text on this object, taken on creation
  std::vector<std::string> str_txt;  // keys to choose from
  int i_txt = 0;                     // index chosen last

  void awake() override;
  void onEnable() override;
};

}  // namespace um
