#include "creatures/ZombiePart.h"

#include "creatures/Zombie.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace um {

void ZombiePart::onCollisionEnter2D(const Collision2D& c) {
  if (live || !zombie || !c.collider || !Zombie::isCarLayer(c.collider->layer())) return;
  live = true;
  // The same death as a hit on the capsule; the zombie's own guard keeps it to one kill.
  zombie->HitByCar(c);
}

}  // namespace um
