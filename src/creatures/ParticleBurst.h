#pragma once
// ParticleBurst: throws `count` particles from every emitter on its object when it starts, for the
// one-off effects (blood, debris, blasts) whose emitters do not stream.
#include "platform/core/Component.h"

namespace um {

class ParticleBurst : public Component {
 public:
  int count = 20;
  void start() override;
};

}  // namespace um
