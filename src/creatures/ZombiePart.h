#pragma once
// ZombiePart: a limb that forwards the car's touch to its zombie, once. The root's capsule takes the
// usual hits; a limb matters where it sticks out of the capsule while the zombie lives (the dangling
// legs of a hanging zombie), so a car that only brushes a limb still kills it, exactly once.
#include "platform/core/Component.h"

namespace um {

class Zombie;

class ZombiePart : public Component {
 public:
  Ref<Zombie> zombie;
  bool live = false;  // set once the limb has passed its hit on

  void onCollisionEnter2D(const Collision2D& collision) override;
};

}  // namespace um
