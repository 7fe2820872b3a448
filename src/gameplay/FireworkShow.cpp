/*
 * Runs a timed sequence over the emitters, skipping unset ones, while a delayed destroy limits the
 * object's life.
 */
#include "gameplay/FireworkShow.h"

#include "platform/render/ParticleEmitter.h"

namespace um {

void FireworkShow::start() {
  startSequence(show());
  destroy(gameObject(), lifetime);
}

Task FireworkShow::show() {
  for (auto& b : bursts) {
    if (b) b->burst(sparks);
    co_await WaitSeconds(interval);
  }
}

}  // namespace um
