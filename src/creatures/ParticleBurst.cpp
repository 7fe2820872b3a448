/*
 * Fires one burst per emitter at start, so two emitters throw 40 particles at the default count.
 */
#include "creatures/ParticleBurst.h"

#include "platform/render/ParticleEmitter.h"

namespace um {

void ParticleBurst::start() {
  for (auto* e : gameObject().getComponents<ParticleEmitter>()) e->burst(count);
}

}  // namespace um
