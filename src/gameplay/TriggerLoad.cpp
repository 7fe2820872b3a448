#include "gameplay/TriggerLoad.h"

#include "platform/physics/Collider2D.h"

namespace um {

void TriggerLoad::start() {
  if (go) go->setActive(false);
}

void TriggerLoad::onTriggerEnter2D(Collider2D& other) {
  if (active || other.layer() != 8) return;
  if (go) go->setActive(true);
  active = true;
}

}  // namespace um
