#pragma once
// Flameable: a body that catches fire from a trigger tagged "Flame" and burns for 10 s after the last
// touch. Its flame is a copy of `flame` that follows the body and stays, inactive, for the next fire.
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace um {

class Flameable : public Component {
 public:
  static constexpr float kBurnSeconds = 10.0f;

  Template flame;
  Ref<SceneObject> _flame;
  float timer_flm = 0;
  bool isFlame = false;

  void start() override;
  void update() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
