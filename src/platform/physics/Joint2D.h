#pragma once
// Joint2D: the base of the joints. A joint sits on an object with a Rigidbody2D (its own body) and
// ties it to `connectedBody`, or to the world when there is none. `anchor` is local to the own body;
// `connectedAnchor` is local to the connected body, or a world point without one. With
// autoConfigureConnectedAnchor (the default) the connected anchor is taken from where the anchor
// is when the joint is first made. Disabling removes the joint from the simulation, enabling puts it
// back as it was; destroying removes it for good. If the connected body is destroyed the joint holds
// to the world where it was.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class b2Joint;
class b2Body;
class b2World;

namespace um {

class PhysicsWorld;
class Rigidbody2D;

// What a joint type needs to make its Box2D joint (see Joint2D.cpp).
struct JointBuild {
  b2World* world;
  b2Body* own;        // the joint's own body
  b2Body* connected;  // the connected body, or the world's ground body
  Vec2 worldAnchor;           // anchor in world space
  Vec2 worldConnectedAnchor;  // connected anchor in world space
  bool collideConnected;
};

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 a);
  Vec2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(Vec2 a);  // also turns autoConfigureConnectedAnchor off
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void setAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  Rigidbody2D* attachedRigidbody() const;
  // In the simulation: made in Box2D, or waiting outside it while nothing could move it (see
  // PhysicsWorld::settleJoints).
  bool inSimulation() const { return joint_ != nullptr || waiting_; }
  Vec2 reactionForce() const;   // over the last step
  float reactionTorque() const;
  b2Joint* box2dJoint() const { return joint_; }

 protected:
  virtual b2Joint* createJoint(const JointBuild& b) = 0;
  // A joint is made a moment after it is built: `prepare` fixes, from the poses at the build,
  // everything createJoint will need; createJoint then runs with the same build, later. Only a type
  // whose createJoint reads nothing but what prepare kept may wait across steps (canWait).
  virtual void prepare(const JointBuild&) {}
  virtual bool canWait() const { return false; }
  bool waiting() const { return waiting_; }
  // The two bodies of a built joint, in Box2D or waiting (null before it is built).
  b2Body* ownBox2dBody() const { return built_.own; }
  b2Body* connectedBox2dBody() const { return built_.connected; }
  void wakeBodies();  // as Box2D wakes them when a joint's settings change
  void noteCannotWait();  // a setting changed that a waiting joint cannot wait with
  // Settings that Box2D can change on a live joint (motors, limits) are pushed here.
  virtual void applySettings() {}
  void rebuild();  // a setting that needs a new Box2D joint
  float lastInvDt() const;  // 1 / the last step's length, for Box2D's force getters
  // The rest angle between the two bodies when the joint was first made, radians; kept so that a
  // re-enabled joint holds the same rest pose.
  bool hasReference() const { return hasReference_; }
  float referenceAngle() const { return referenceAngle_; }
  void setReferenceAngle(float radians) { referenceAngle_ = radians; hasReference_ = true; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  Ref<Rigidbody2D> connected_;
  bool hadConnected_ = false;  // built with a connected body (to notice it going away)
  Vec2 anchor_;
  Vec2 connectedAnchor_;
  bool autoConfigure_ = true;
  bool configured_ = false;
  bool enableCollision_ = false;
  bool hasReference_ = false;
  float referenceAngle_ = 0;
  bool dirty_ = true;
  bool waiting_ = false;       // built, not yet made in Box2D
  JointBuild built_{};         // what it was built from
  uint64_t buildOrder_ = 0;    // joints are made in the order they were built
  bool missingBodyLogged_ = false;
  size_t worldIndex_ = ~size_t{0};
};

}  // namespace um
