#pragma once
// Shell: the casing emitter of a gun; it only keeps a handle on its own object's emitter.
#include "platform/core/Component.h"

namespace um {

class ParticleEmitter;

class Shell : public Component {
 public:
  Ref<ParticleEmitter> ps;
  void start() override;
};

}  // namespace um
