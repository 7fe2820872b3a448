#pragma once
// Tutorial: the garage's tutorial control. The first start writes "tutorial", after which the garage
// removes its hints on every later visit.
#include "platform/core/Component.h"

namespace um {

class Tutorial : public Component {
 public:
  int tutorial = 0;
  void StartTutorial();
};

}  // namespace um
