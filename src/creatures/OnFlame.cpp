/*
 * Gathers the emitters at start, then feeds the body's motion into them on every update.
 */
#include "creatures/OnFlame.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEmitter.h"

namespace um {

void OnFlame::start() {
  ps.clear();
  for (auto* e : gameObject().getComponentsInChildren<ParticleEmitter>(true)) ps.push_back(e);
}

void OnFlame::update() {
  // Once the body is gone the last speed is kept. A body moving at 3 gives 6; one at rest gives 1.
  if (Rigidbody2D* b = body.get()) {
    hSliderValue = simulationSpeedFor(b->velocity().length());
    if (!ps.empty() && ps[0]) {
      Vec3 p = b->gameObject().transform().position();
      Transform& t = ps[0]->gameObject().transform();
      t.setPosition({p.x, p.y, t.position().z});
    }
  }
  for (auto& e : ps)
    if (e) e->simulationSpeed = hSliderValue;
}

}  // namespace um
