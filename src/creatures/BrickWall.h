#pragma once
// BrickWall: a wall of bricks that hold still until the car enters the wall's trigger; then every
// brick falls and scatters under physics, once.
#include <vector>

#include "platform/core/Component.h"

namespace um {

class Rigidbody2D;

class BrickWall : public Component {
 public:
  std::vector<Ref<Rigidbody2D>> bodys;
  bool isActivated = false;

  void start() override;
  void onTriggerEnter2D(Collider2D& other) override;
  void OnOfRigid(bool _bool);
};

}  // namespace um
