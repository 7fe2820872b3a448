#pragma once
// EmptyBox: a crate. The car's touch or a hard contact breaks it (rules by kind below): its debris is
// released for a second, the crate goes and the run's destruction score rises. Crates fixed to a
// neighbour let go of it when the neighbour is gone.
#include <vector>

#include "platform/core/Component.h"

namespace um {

class Rigidbody2D;
class FixedJoint2D;

class EmptyBox : public Component {
 public:
  static constexpr float kPlainBreakSpeed = 5.0f;

  Ref<SceneObject> area;
  Ref<Rigidbody2D> body;
  bool isWood = false;
  bool live = true;
  bool isHard = false;
  float force_dest = 10;
  std::vector<Ref<FixedJoint2D>> joint;
  bool isJoint = false;

  void start() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& collision) override;
  void Break();

  // Whether one contact breaks a crate of this kind: test 1 on the other collider's layer, test 2 on
  // the crate's own speed after the contact. Either is enough; a contact breaks a crate at most once.
  static bool breaksOnContact(bool isWood, bool isHard, float forceDest, int otherLayer, float ownSpeed);
};

}  // namespace um
