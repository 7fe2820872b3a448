#pragma once
// RateUs: the five-star rating prompt. The first tap on a star lights it and every star before it
// and shows the send control, which opens this game's page in the app store; later taps change
// nothing. The rating is not kept beyond the screen.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace um {

class RateUs : public Component {
 public:
  std::vector<Ref<SceneObject>> starts;  // the five stars, each with a UI image
  std::vector<Color> colors;             // entry 1: a lit star
  Ref<SceneObject> submit;
  bool isRate = false;
  std::function<bool(const std::string&)> openAddress;  // the browser; openUrl when empty

  void Rate(int _int);
  void OpenMarket();
};

}  // namespace um
