#pragma once
// PointEffector2D: on every step, pushes every dynamic body that overlaps a trigger collider of its
// own object away from the effector (a negative forceMagnitude pulls). Plain settings, read each step.
#include "platform/core/Component.h"
#include "platform/physics/CollisionMatrix.h"

namespace um {

class PhysicsWorld;

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };
enum class EffectorSelection2D { Rigidbody, Collider };

class PointEffector2D : public Component {
 public:
  float forceMagnitude = 0;
  float forceVariation = 0;   // a random amount in [0, variation] is added each step
  float distanceScale = 1;    // scales the distance used by the inverse modes
  EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
  EffectorSelection2D forceSource = EffectorSelection2D::Collider;  // centre of the push
  EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody; // where on the body it acts
  uint32_t colliderMask = kAllLayers;
  float drag = 0;          // linear damping while inside
  float angularDrag = 0;

  ~PointEffector2D() override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  size_t worldIndex_ = ~size_t{0};
  bool registered_ = false;
  PhysicsWorld* world_ = nullptr;
};

}  // namespace um
