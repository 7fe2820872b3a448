#pragma once
// WheelsParticle: the dust a rear wheel throws up from the ground. The emitter is made from its
// template on start; while the wheel rolls on "Concrete" it sits at the contact point and emits in
// proportion to the wheel's speed; when the wheel leaves the ground it stops emitting.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace um {

class ParticleEmitter;
class CircleCollider2D;
class Rigidbody2D;

class WheelsParticle : public Component {
 public:
  bool isBack = false;
  Template particle;
  Ref<CircleCollider2D> circle;
  Ref<SceneObject> _part;
  Ref<ParticleEmitter> _part_sys;
  Ref<Rigidbody2D> c_body2d;
  float engineRevs = 1;
  float exhaustRate = 1;

  // Particles per second for the wheel's current revs.
  float dustRate() const;

  void start() override;
  void update() override;
  void onCollisionEnter2D(const Collision2D& c) override { touch(c); }
  void onCollisionStay2D(const Collision2D& c) override { touch(c); }
  void onCollisionExit2D(const Collision2D& c) override;
  void onDestroy() override;

 private:
  void touch(const Collision2D& c);
};

}  // namespace um
