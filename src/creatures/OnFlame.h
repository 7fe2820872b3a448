#pragma once
// OnFlame: the flames of a burning body. The first emitter follows the body; every emitter runs
// faster the faster the body moves (twice its speed, between 1 and 10).
#include <vector>

#include "platform/core/Component.h"

namespace um {

class ParticleEmitter;
class Rigidbody2D;

class OnFlame : public Component {
 public:
  std::vector<Ref<ParticleEmitter>> ps;
  float hSliderValue = 1;
  Ref<Rigidbody2D> body;

  void start() override;
  void update() override;

  static float simulationSpeedFor(float bodySpeed) { return mathf::clamp(2 * bodySpeed, 1.0f, 10.0f); }
};

}  // namespace um
