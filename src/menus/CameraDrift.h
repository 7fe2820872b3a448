#pragma once
// CameraDrift: carries the menu's camera slowly along, so the background's layers glide past
// behind the controls as if the road went on.
#include "platform/core/Component.h"

namespace um {

class CameraDrift : public Component {
 public:
  float speed = 1.5f;  // world units per second, game time

  void update() override;
};

}  // namespace um
