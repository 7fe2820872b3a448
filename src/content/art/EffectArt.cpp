/*
 * Sets up, once, a template that gives an object a particle emitter for dust: puffs that rise,
 * slow down and swell from 0.25 to 0.8 while they fade out.
 */
#include "content/art/EffectArt.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEmitter.h"

namespace um {

const Template& wheelDustTemplate() {
  static const Template t{"wheel_dust", [](SceneObject& root) {
                            auto& e = root.addComponent<ParticleEmitter>();
                            // With a rate of zero the emitter gives off nothing by itself; the
                            // code that uses it has to raise the rate or emit puffs.
                            e.emissionRate = 0;
                            e.maxParticles = 120;
                            e.lifetime = 0.7f;
                            e.lifetimeVariation = 0.4f;
                            e.startSpeed = 2.5f;
                            e.speedVariation = 0.5f;
                            e.direction = 140;  // up and back, away from a car driving right
                            e.spread = 50;
                            e.gravity = 0.15f;
                            e.drag = 1.5f;
                            e.emitterRadius = 0.15f;
                            e.startColor = Color{0.62f, 0.5f, 0.36f, 0.75f};
                            e.endColor = Color{0.75f, 0.66f, 0.52f, 0};
                            e.startSize = 0.25f;
                            e.endSize = 0.8f;
                            e.sortingOrder = 25;
                          }};
  return t;
}

}  // namespace um
