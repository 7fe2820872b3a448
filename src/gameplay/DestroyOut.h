#pragma once
// DestroyOut: the kill zone below a level. Zombies, explosive boxes and crates that fall into it are
// removed; the car is left alone (the run ends by its own rules).
#include "platform/core/Component.h"

namespace um {

class DestroyOut : public Component {
 public:
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
