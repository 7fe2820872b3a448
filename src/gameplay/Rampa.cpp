/*
 * Sets both shapes explicitly, at start and on every layer 9 entry, so a second entry just repeats
 * the same settings.
 */
#include "gameplay/Rampa.h"

#include "platform/physics/PolygonCollider2D.h"

namespace um {

void Rampa::start() {
  if (_rampa[0]) _rampa[0]->setEnabled(true);
  if (_rampa[1]) _rampa[1]->setEnabled(false);
}

void Rampa::onTriggerEnter2D(Collider2D& other) {
  if (other.layer() != 9) return;
  if (_rampa[0]) _rampa[0]->setEnabled(false);
  if (_rampa[1]) _rampa[1]->setEnabled(true);
}

}  // namespace um
