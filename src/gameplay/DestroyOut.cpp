/*
 * Compares the entering object's tag with three names and destroys it on a match.
 */
#include "gameplay/DestroyOut.h"

#include "platform/physics/Collider2D.h"

namespace um {

void DestroyOut::onTriggerEnter2D(Collider2D& other) {
  SceneObject& o = other.gameObject();
  if (o.compareTag("Zombie") || o.compareTag("Tnt") || o.compareTag("Crate")) destroy(o);
}

}  // namespace um
