#pragma once
// BangTnt: the explosion object a box releases. Its trigger is the blast radius: every zombie inside
// dies (no score); its point effector pushes nearby bodies for 0.05 s; the object goes after 1 s.
#include "platform/core/Component.h"

namespace um {

class PointEffector2D;

class BangTnt : public Component {
 public:
  static constexpr float kPushSeconds = 0.05f;
  static constexpr float kLifeSeconds = 1.0f;

  Ref<PointEffector2D> _eff;

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
