#pragma once
// Rigidbody2D: puts its object under physics. Its colliders are those on the object and on children
// without a body of their own. The transform and the body are kept in step both ways: a moved
// transform moves the body before the next step, and after each step the body writes its pose back.
// Mass is 1 unless set (or useAutoMass takes it from the colliders' density and area); the
// colliders give the centre of mass and the inertia.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
struct b2MassData;

namespace um {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType t);  // keeps position, rotation and (for dynamic) velocity
  bool isKinematic() const { return type_ == BodyType::Kinematic; }
  void setIsKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

  float mass() const;
  void setMass(float kg);  // keeps the centre of mass; scales the inertia with it
  bool useAutoMass() const { return useAutoMass_; }
  void setUseAutoMass(bool on);
  float inertia() const;
  Vec2 centerOfMass() const;       // local to the body
  // Puts the centre of mass at a local point (metres) instead of where the colliders put it; the
  // inertia is the colliders' shape moved there. Needs a set mass (setMass).
  void setCenterOfMass(Vec2 local);
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float drag() const { return drag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  bool continuousCollision() const { return bullet_; }
  void setContinuousCollision(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void setAngularVelocity(float degreesPerSecond);
  Vec2 getPointVelocity(Vec2 worldPoint) const;

  Vec2 position() const;
  float rotation() const;  // degrees
  void setPosition(Vec2 p);  // teleports (the transform follows)
  void setRotation(float degrees);
  // Kinematic motion: reaches the target over the next step, pushing what is in the way.
  void movePosition(Vec2 p);
  void moveRotation(float degrees);

  // A force acts over the next step (or steps until it is used); an impulse changes velocity now.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void addRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool isAwake() const;
  void wakeUp();
  void sleep();
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);  // off: the body and its colliders leave the simulation, state kept

  // The Box2D body while it is in the world (tests and the engine only).
  b2Body* box2dBody() const { return body_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  friend class Joint2D;
  void createBody();
  void destroyBody();
  void applyMass();
  b2MassData massFor(const b2MassData& fromColliders, float kg) const;
  void syncFromTransform();
  bool syncToTransform();  // true when it wrote the transform
  bool moveTargetPending() const { return movePending_ || moveRotPending_; }

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  bool customCenter_ = false;
  Vec2 center_;
  bool useAutoMass_ = false;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool bullet_ = false;
  bool simulated_ = true;
  bool massDirty_ = true;
  bool gone_ = false;  // destroyed: colliders below look further up
  // Kept while there is no Box2D body, handed to it when it is made.
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  Vec2 moveTarget_;
  float moveRotTarget_ = 0;
  bool movePending_ = false;
  bool moveRotPending_ = false;
  uint64_t syncedVersion_ = ~0ull;
  bool restingAlone_ = false;  // moved by its transform and left asleep (see syncFromTransform)
  Vec2 prePos_;          // pose before the step: only a body that moved writes its transform
  float preAngle_ = 0;
  size_t worldIndex_ = ~size_t{0};
};

}  // namespace um
