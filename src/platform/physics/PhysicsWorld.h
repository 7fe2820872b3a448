#pragma once
// PhysicsWorld: the engine system that owns the Box2D world. Each physics step it brings moved
// transforms and changed colliders into the world, pushes the point effectors, runs one Box2D step,
// writes the bodies' poses back to their transforms and then delivers the step's messages:
//   - onCollisionEnter2D on the first step of a touch, onCollisionStay2D on every later step,
//     onCollisionExit2D when it ends or either side is destroyed or disabled; the same for triggers.
//   - each message goes to the collider's object and to its body's object when that is another one.
// One unit is one metre; gravity (0, -9.81). Components find the world with PhysicsWorld::of.
// Contacts need a dynamic body on one side, with one addition: a trigger collider without a body
// also sees kinematic bodies. A trigger on a kinematic or static Rigidbody2D sees dynamic bodies only.
// A touch that Box2D drops and remakes outside a step (a body type change, a rebuilt collider) goes
// on without an exit; a collider that is disabled or destroyed ends its touches at once.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace um {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class PointEffector2D;

// One world-space line strip of the debug drawing.
struct DebugLine {
  std::vector<Vec2> points;
  Color color;
  bool closed = false;
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world, added to it on first use.
  static PhysicsWorld& of(Engine& engine);

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // Sub-steps: a physics step runs as 1 to kMaxSubSteps equal Box2D steps, as many as the fastest
  // awake body or motor needs to stay below Box2D's per-step limits (2 m of travel and a quarter
  // turn per Box2D step, so 100 m/s and 4500 degrees per second at 50 steps per second). Beyond
  // kMaxSubSteps times those limits Box2D clamps the speed. Messages still come once per step.
  static constexpr int kMaxSubSteps = 8;
  int lastSubSteps() const { return lastSubSteps_; }
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;

  // The collision matrix (content sets it). Changes reach existing colliders on the next step.
  const CollisionMatrix& collisionMatrix() const { return matrix_; }
  void setCollisionMatrix(const CollisionMatrix& m);
  void setLayerCollision(int layerA, int layerB, bool collide);
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true) { setLayerCollision(layerA, layerB, !ignore); }
  bool getLayerCollision(int layerA, int layerB) const { return matrix_.collides(layerA, layerB); }
  // Switches collisions between two given colliders off (or back on).
  void ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);
  bool isIgnoringCollision(const Collider2D& a, const Collider2D& b) const;

  // Queries. Layer masks are bit sets of layers (layerBit). The point query returns the collider
  // with the lowest z when several hold the point.
  Collider2D* overlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> overlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
  Collider2D* overlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers);
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = 1e6f, uint32_t layerMask = kAllLayers);
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                       uint32_t layerMask = kAllLayers);

  // Colliders (static green, dynamic pink, asleep grey, kinematic blue, triggers yellow) and joints
  // (cyan) as world-space line strips, for a debug overlay.
  std::vector<DebugLine> debugLines();

  // Brings pending changes (new colliders, moved transforms, joints) into the Box2D world now.
  void flush();
  // Something that flush() brings into the world changed (a collider's shape, a mass, a joint).
  void noteChange() { ++changes_; }
  b2World& box2dWorld() { return *world_; }
  int bodyCount() const;
  int contactCount() const;

  // EngineSystem
  void physicsStep(Engine& engine, float dt) override;
  void sceneUnloading(Engine& engine, Scene& scene) override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class Joint2D;
  friend class PointEffector2D;
  class Listener;
  struct Pair;
  enum class MessageKind { Enter, Stay, Exit };

  template <class T> void addTo(std::vector<T*>& list, T& item);
  template <class T> void removeFrom(std::vector<T*>& list, T& item);
  // Registration (components call these from their hooks).
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb, bool quiet);
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c, bool quiet);
  void addJoint(Joint2D& j);
  void removeJoint(Joint2D& j);
  void addEffector(PointEffector2D& e);
  void removeEffector(PointEffector2D& e);
  void markCollidersBelow(SceneObject& obj);

  // Fixtures and joints.
  void buildCollider(Collider2D& c);
  void destroyFixtures(Collider2D& c);
  void detachEverythingOn(b2Body* body);
  void buildJoint(Joint2D& j);
  void makeJoint(Joint2D& j);
  void settleJoints();
  void destroyJoint(Joint2D& j);
  void refreshFilters(Collider2D& c);
  void refreshMaterial(Collider2D& c);
  void preStep();
  int subStepsFor(float dt) const;
  void applyEffectors();
  void postStep();

  // Contacts and messages.
  void beginContact(b2Contact* contact);
  void endContact(b2Contact* contact);
  bool shouldCollide(b2Fixture* a, b2Fixture* b) const;
  bool isLoneTrigger(b2Body* b) const;
  void deliverStep();
  void deliverExitsOf(Collider2D& c);
  void deliver(MessageKind kind, Collider2D& self, Collider2D& other, bool trigger, const Pair* pair);
  Collision2D makeCollision(Collider2D& self, Collider2D& other, const Pair* pair, bool withContacts) const;
  static uint64_t pairKey(uint32_t a, uint32_t b);
  static Rigidbody2D* bodyAbove(const Collider2D& c);
  std::vector<Collider2D*> overlapPointFlushed(Vec2 p, uint32_t mask);
  // Queries see the world as flush() leaves it; when no transform and nothing else changed since
  // the last flush there is nothing to bring in.
  void flushForQuery();
  uint64_t changeMark() const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;
  CollisionMatrix matrix_;
  bool filtersDirty_ = false;
  bool inStep_ = false;
  float lastInvDt_ = 50.0f;  // of the last Box2D (sub-)step
  int lastSubSteps_ = 1;
  uint64_t changes_ = 0;
  uint64_t jointBuilds_ = 0;
  bool settleJoints_ = false;  // a joint was built or a body changed type since the last settle
  uint64_t flushedMark_ = ~0ull;  // changeMark() when the last flush ended
  Engine* engine_ = nullptr;

  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::vector<PointEffector2D*> effectors_;

  std::vector<std::unique_ptr<Pair>> pairs_;  // in the order they began (deterministic delivery)
  std::unordered_map<uint64_t, Pair*> pairIndex_;
  std::unordered_map<uint64_t, bool> ignored_;
};

}  // namespace um
