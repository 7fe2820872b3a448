/*
 * Looks up the emitter on its own object once, at start.
 */
#include "creatures/Shell.h"

#include "platform/render/ParticleEmitter.h"

namespace um {

void Shell::start() { ps = getComponent<ParticleEmitter>(); }

}  // namespace um
