#pragma once
// FireworkShow: the fireworks of a win. A few bursts of sparks go off one after another around its
// object (made at the camera's position), each a burst of a particle emitter in its own colour;
// the object removes itself when the last sparks have faded.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class ParticleEmitter;

class FireworkShow : public Component {
 public:
  std::vector<Ref<ParticleEmitter>> bursts;  // child emitters, fired in order
  float interval = 0.35f;                    // seconds of game time between bursts
  int sparks = 90;
  float lifetime = 3.5f;                     // then the object is destroyed

  void start() override;

 private:
  Task show();
};

}  // namespace um
