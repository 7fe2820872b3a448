#pragma once
// A physics material is shared: colliders hold it through a shared_ptr, and a change of its friction
// or bounciness reaches every collider that uses it (and their current contacts) on the next step.
#include <memory>
#include <string>

namespace um {

struct PhysicsMaterial2D {
  std::string name;
  float friction = 0.4f;
  float bounciness = 0.0f;

  static std::shared_ptr<PhysicsMaterial2D> make(float friction = 0.4f, float bounciness = 0.0f, std::string name = {}) {
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->name = std::move(name);
    m->friction = friction;
    m->bounciness = bounciness;
    return m;
  }
};

}  // namespace um
