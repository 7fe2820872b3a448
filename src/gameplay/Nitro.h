#pragma once
// Nitro: marks a nitro pickup; its speed is a designer's value with no behaviour of its own.
#include "platform/core/Component.h"

namespace um {

class Nitro : public Component {
 public:
  float speed = 0;
};

}  // namespace um
