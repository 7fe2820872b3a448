#pragma once
// Follower: keeps its object at its target's position plus a fixed offset (the main menu's camera
// rides along with the car that drives itself there).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace um {

class Follower : public Component {
 public:
  Ref<SceneObject> target;
  Vec3 offset{4.5f, 0.5f, -10};

  void lateUpdate() override {
    if (SceneObject* t = target.get()) transform().setPosition(t->transform().position() + offset);
  }
};

}  // namespace um
