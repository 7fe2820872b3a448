#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeBuilder.h"

// Box2D times the phases of every step for b2World::GetProfile, reading the wall clock several times
// per island and per time of impact; that was a tenth of a busy step, and nothing reads the
// profile. These definitions come before the shared library's in the symbol lookup, so its own
// calls land here and cost nothing; the profile reads zero.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace um {
namespace {
b2Vec2 v2(Vec2 v) { return {v.x, v.y}; }
Vec2 v2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* rigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }
}  // namespace

template <class T> void PhysicsWorld::addTo(std::vector<T*>& list, T& item) {
  item.setTakesContactMessages(false);
  item.worldIndex_ = list.size();
  list.push_back(&item);
}
template <class T> void PhysicsWorld::removeFrom(std::vector<T*>& list, T& item) {
  item.setTakesContactMessages(true);
  size_t i = item.worldIndex_;
  if (i >= list.size() || list[i] != &item) return;
  // Keep the order (it decides the order of work and so keeps runs repeatable).
  list.erase(list.begin() + static_cast<long>(i));
  for (size_t k = i; k < list.size(); ++k) list[k]->worldIndex_ = k;
  item.worldIndex_ = ~size_t{0};
}

namespace {
// The pose of a transform as a Box2D transform.
b2Transform poseOf(const Transform& t) {
  Vec3 p = t.position();
  return b2Transform({p.x, p.y}, b2Rot(t.rotation() * kDeg2Rad));
}
}  // namespace

// ---- Box2D callbacks -------------------------------------------------------------------------

class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { w_.beginContact(c); }
  void EndContact(b2Contact* c) override { w_.endContact(c); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_.shouldCollide(a, b); }

 private:
  PhysicsWorld& w_;
};

// One pair of colliders that touch (through any of their fixtures).
struct PhysicsWorld::Pair {
  uint64_t key = 0;
  Collider2D* a = nullptr;  // alive while the pair exists: removal of a collider ends its pairs
  Collider2D* b = nullptr;
  int touching = 0;          // touching fixture contacts
  bool wasTouching = false;  // at the last delivery
  bool begun = false;        // began since the last delivery
  bool trigger = false;
  Vec2 approach;             // velocity of b relative to a when the touch began
};

PhysicsWorld::PhysicsWorld() {
  world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  listener_ = std::make_unique<Listener>(*this);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(listener_.get());
  world_->SetAutoClearForces(false);  // cleared after the last sub-step of a step
  b2BodyDef d;
  ground_ = world_->CreateBody(&d);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the world (they should not) must not reach it any more.
  for (auto* c : colliders_) {
    c->world_ = nullptr;
    c->fixtures_.clear();
    c->ownBody_ = c->body_ = nullptr;
  }
  for (auto* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
  }
  for (auto* j : joints_) {
    j->world_ = nullptr;
    j->joint_ = nullptr;
  }
  for (auto* e : effectors_) {
    e->registered_ = false;
    e->world_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_->SetContactFilter(nullptr);
}

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
  if (auto* w = engine.system<PhysicsWorld>()) return *w;
  PhysicsWorld& w = engine.emplaceSystem<PhysicsWorld>();
  w.engine_ = &engine;
  return w;
}

Vec2 PhysicsWorld::gravity() const { return v2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) {
  world_->SetGravity(v2(g));
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}
int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }
int PhysicsWorld::contactCount() const { return world_->GetContactCount(); }

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  ++changes_;
  rb.world_ = this;
  rb.gone_ = false;
  addTo(bodies_, rb);
  rb.createBody();
  // Colliders below that were static (or on a body further up) now belong to this body.
  markCollidersBelow(rb.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody2D& rb, bool quiet) {
  ++changes_;
  rb.destroyBody();
  removeFrom(bodies_, rb);
  rb.world_ = nullptr;
  if (quiet || !rb.gone_) return;
  markCollidersBelow(rb.gameObject());
}

void PhysicsWorld::markCollidersBelow(SceneObject& obj) {
  ++changes_;
  for (auto* c : obj.getComponentsInChildren<Collider2D>(true))
    if (c->world_) c->dirty_ = true;
  for (auto* j : obj.getComponents<Joint2D>())
    if (j->world_) j->dirty_ = true;
}

void PhysicsWorld::addCollider(Collider2D& c) {
  ++changes_;
  c.world_ = this;
  c.dirty_ = true;
  addTo(colliders_, c);
}

void PhysicsWorld::removeCollider(Collider2D& c, bool quiet) {
  ++changes_;
  destroyFixtures(c);
  if (c.ownBody_) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  removeFrom(colliders_, c);
  c.world_ = nullptr;
  c.dirty_ = true;
  if (quiet) {
    std::erase_if(pairs_, [&](const std::unique_ptr<Pair>& p) {
      if (p->a != &c && p->b != &c) return false;
      pairIndex_.erase(p->key);
      return true;
    });
  } else {
    deliverExitsOf(c);
  }
}

void PhysicsWorld::addJoint(Joint2D& j) {
  ++changes_;
  j.world_ = this;
  j.dirty_ = true;
  addTo(joints_, j);
}

void PhysicsWorld::removeJoint(Joint2D& j) {
  ++changes_;
  destroyJoint(j);
  removeFrom(joints_, j);
  j.world_ = nullptr;
  j.dirty_ = true;
}

void PhysicsWorld::addEffector(PointEffector2D& e) {
  e.registered_ = true;
  addTo(effectors_, e);
}
void PhysicsWorld::removeEffector(PointEffector2D& e) {
  removeFrom(effectors_, e);
  e.registered_ = false;
}

void PhysicsWorld::sceneUnloading(Engine&, Scene& scene) {
  // The scene's objects leave the world without messages; persistent objects stay.
  for (size_t i = joints_.size(); i-- > 0;)
    if (&joints_[i]->scene() == &scene) removeJoint(*joints_[i]);
  for (size_t i = effectors_.size(); i-- > 0;)
    if (&effectors_[i]->scene() == &scene) removeEffector(*effectors_[i]);
  for (size_t i = colliders_.size(); i-- > 0;)
    if (&colliders_[i]->scene() == &scene) removeCollider(*colliders_[i], true);
  for (size_t i = bodies_.size(); i-- > 0;)
    if (&bodies_[i]->scene() == &scene) removeBody(*bodies_[i], true);
  // Pairs between what stays and what went can no longer exist.
  std::erase_if(pairs_, [&](const std::unique_ptr<Pair>& p) {
    if (p->a->world_ && p->b->world_) return false;
    pairIndex_.erase(p->key);
    return true;
  });
}

// ---- fixtures --------------------------------------------------------------------------------

void PhysicsWorld::destroyFixtures(Collider2D& c) {
  ++changes_;
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  if (!c.fixtures_.empty() && c.rigidbody_) c.rigidbody_->massDirty_ = true;
  c.fixtures_.clear();
  c.body_ = nullptr;
  c.rigidbody_ = nullptr;
  c.hasChains_ = false;
}

void PhysicsWorld::detachEverythingOn(b2Body* body) {
  ++changes_;
  std::vector<Collider2D*> cs;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = colliderOf(f); c && std::find(cs.begin(), cs.end(), c) == cs.end()) cs.push_back(c);
  for (Collider2D* c : cs) {
    destroyFixtures(*c);
    c->dirty_ = true;
  }
  std::vector<Joint2D*> js;
  for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
    if (auto* j = reinterpret_cast<Joint2D*>(e->joint->GetUserData().pointer)) js.push_back(j);
  for (Joint2D* j : joints_)
    if (j->waiting_ && (j->built_.own == body || j->built_.connected == body)) js.push_back(j);
  for (Joint2D* j : js) {
    destroyJoint(*j);
    j->dirty_ = true;
  }
}

void PhysicsWorld::buildCollider(Collider2D& c) {
  destroyFixtures(c);
  c.dirty_ = false;
  c.bodyCheckedVersion_ = ~0ull;
  Rigidbody2D* rb = c.attachedRigidbody();
  b2Body* body = nullptr;
  b2Transform rel;
  rel.SetIdentity();
  if (rb) {
    if (!rb->body_) return;  // the body is not in the world (its object is inactive); wait for it
    if (c.ownBody_) {
      world_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    }
    body = rb->body_;
    if (&rb->gameObject() != &c.gameObject()) rel = b2MulT(poseOf(rb->transform()), poseOf(c.transform()));
  } else {
    b2Transform pose = poseOf(c.transform());
    if (!c.ownBody_) {
      b2BodyDef d;
      d.position = pose.p;
      d.angle = pose.q.GetAngle();
      c.ownBody_ = world_->CreateBody(&d);
    } else {
      c.ownBody_->SetTransform(pose.p, pose.q.GetAngle());
    }
    // Box2D makes no contacts between two bodies that are not dynamic, yet a lone trigger must
    // see kinematic bodies (a walking zombie entering a blast). Its body is therefore a dynamic one
    // that never moves: no gravity, and sensors take no pushes. shouldCollide keeps it away from
    // static colliders and other lone triggers, as a static trigger would be.
    c.ownBody_->SetType(c.isTrigger_ ? b2_dynamicBody : b2_staticBody);
    if (c.isTrigger_) {
      c.ownBody_->SetGravityScale(0);
      c.ownBody_->SetFixedRotation(true);
      c.ownBody_->SetLinearVelocity({0, 0});
    }
    body = c.ownBody_;
  }
  Vec3 s = c.transform().lossyScale();
  bool isStatic = body->GetType() == b2_staticBody || !rb;
  ShapeBuilder out(c.offset_, {s.x, s.y}, rel, isStatic && !c.isTrigger_);
  c.buildShape(out);

  int layer = c.layer();
  if (!CollisionMatrix::valid(layer)) {
    Log::error("collider on \"", c.gameObject().name, "\": layer ", layer, " is outside 0..15; using 0");
    layer = 0;
  }
  b2FixtureDef fd;
  fd.friction = c.friction();
  fd.restitution = c.bounciness();
  // Triggers carry no mass, so a gun's reach does not shift a car's centre of mass.
  fd.density = c.isTrigger_ ? 0.0f : (rb && rb->useAutoMass_ ? c.density_ : 1.0f);
  fd.isSensor = c.isTrigger_;
  fd.filter.categoryBits = static_cast<uint16>(layerBit(layer));
  fd.filter.maskBits = matrix_.maskOf(layer);
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  for (auto& shape : out.shapes()) {
    fd.shape = shape.get();
    c.fixtures_.push_back(body->CreateFixture(&fd));
  }
  c.body_ = body;
  c.rigidbody_ = rb;
  c.hasChains_ = out.hasChains();
  c.appliedLayer_ = c.layer();
  c.appliedFriction_ = fd.friction;
  c.appliedBounciness_ = fd.restitution;
  c.builtVersion_ = c.transform().worldVersion();
  c.bodyCheckedVersion_ = c.builtVersion_;
  c.builtScale_ = s;
  c.relPos_ = v2(rel.p);
  c.relRot_ = rel.q.GetAngle();
  if (rb) rb->massDirty_ = true;
}

void PhysicsWorld::refreshFilters(Collider2D& c) {
  int layer = c.layer();
  c.appliedLayer_ = layer;
  if (!CollisionMatrix::valid(layer)) {
    Log::error("collider on \"", c.gameObject().name, "\": layer ", layer, " is outside 0..15; using 0");
    layer = 0;
  }
  b2Filter f;
  f.categoryBits = static_cast<uint16>(layerBit(layer));
  f.maskBits = matrix_.maskOf(layer);
  for (b2Fixture* fx : c.fixtures_) fx->SetFilterData(f);
  // A body left asleep because it could touch nothing may touch something now.
  if (c.rigidbody_ && c.rigidbody_->restingAlone_ && c.body_) {
    c.rigidbody_->restingAlone_ = false;
    c.body_->SetAwake(true);
  }
}

void PhysicsWorld::refreshMaterial(Collider2D& c) {
  float fr = c.friction(), bo = c.bounciness();
  if (fr == c.appliedFriction_ && bo == c.appliedBounciness_) return;
  c.appliedFriction_ = fr;
  c.appliedBounciness_ = bo;
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(fr);
    f->SetRestitution(bo);
  }
  // Contacts mix the two materials when they begin; touching ones must mix again, and bodies
  // resting on them wake up to feel it.
  if (!c.body_) return;
  if (c.body_->GetType() != b2_staticBody) c.body_->SetAwake(true);
  for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
    Collider2D* a = colliderOf(e->contact->GetFixtureA());
    Collider2D* b = colliderOf(e->contact->GetFixtureB());
    if (a == &c || b == &c) {
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
      if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
    }
  }
}

// ---- joints ----------------------------------------------------------------------------------

void PhysicsWorld::buildJoint(Joint2D& j) {
  destroyJoint(j);
  Rigidbody2D* own = j.attachedRigidbody();
  if (!own || !own->body_) {
    if (!own && !j.missingBodyLogged_) {
      Log::warning("joint on \"", j.gameObject().name, "\" has no rigid body on its object");
      j.missingBodyLogged_ = true;
    }
    return;  // stays dirty: made once the body is there
  }
  Rigidbody2D* other = j.connected_.get();
  if (other && other->gone_) other = nullptr;
  if (other && !other->body_) return;  // connected body inactive: wait for it
  if (other == own) {
    Log::error("joint on \"", j.gameObject().name, "\" is connected to its own body");
    j.dirty_ = false;
    return;
  }
  b2Vec2 worldAnchor = own->body_->GetWorldPoint(v2(j.anchor_));
  if (!other && j.hadConnected_) {
    // The connected body went away: hold to the world where the joint is now.
    j.connectedAnchor_ = v2(worldAnchor);
    j.hadConnected_ = false;
    j.configured_ = true;
  }
  if (j.autoConfigure_ && !j.configured_) {
    j.connectedAnchor_ = other ? v2(other->body_->GetLocalPoint(worldAnchor)) : v2(worldAnchor);
    j.configured_ = true;
  }
  b2Vec2 worldConnected = other ? other->body_->GetWorldPoint(v2(j.connectedAnchor_)) : v2(j.connectedAnchor_);
  JointBuild b{world_.get(), own->body_, other ? other->body_ : ground_, v2(worldAnchor), v2(worldConnected),
               j.enableCollision_};
  j.prepare(b);
  j.built_ = b;
  j.buildOrder_ = ++jointBuilds_;
  j.waiting_ = true;
  j.dirty_ = false;
  j.hadConnected_ = other != nullptr;
  settleJoints_ = true;
}

void PhysicsWorld::makeJoint(Joint2D& j) {
  j.waiting_ = false;
  j.joint_ = j.createJoint(j.built_);
  if (!j.joint_) {
    j.hadConnected_ = false;
    return;
  }
  j.joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
  j.applySettings();
}

void PhysicsWorld::settleJoints() {
  // A joint whose bodies are all kinematic (or static) holds nothing: neither side has mass for it
  // to push, its impulses stay zero, yet Box2D solves it on every step (the limbs of every walking
  // figure). Such a joint waits, built but not made, until a dynamic body joins its group (a group
  // is what joints tie together; static bodies tie nothing, as Box2D's islands stop at them). Then
  // every waiting joint of the group is made, in the order they were built, so each body lists its
  // joints as it would had they been made at once, and the step solves them in the same order. A
  // group that already holds a made joint, or one that cannot wait, makes the rest at once.
  if (!settleJoints_) return;
  settleJoints_ = false;
  std::vector<Joint2D*> waiting;
  for (auto* j : joints_)
    if (j->waiting_) waiting.push_back(j);
  if (waiting.empty()) return;
  std::unordered_map<b2Body*, b2Body*> up;
  auto find = [&](b2Body* b) {
    auto it = up.try_emplace(b, b).first;
    while (it->second != it->first) {
      auto next = up.find(it->second);
      it->second = next->second;
      it = next;
    }
    return it->first;
  };
  auto moves = [](b2Body* b) { return b && b->GetType() != b2_staticBody; };
  auto groupOf = [&](b2Body* a, b2Body* b) -> b2Body* {
    if (!moves(a)) std::swap(a, b);
    if (!moves(a)) return nullptr;
    b2Body* ra = find(a);
    if (moves(b)) {
      b2Body* rb = find(b);
      if (rb != ra) up[rb] = ra;
    }
    return ra;
  };
  std::vector<b2Body*> mustMake;
  for (auto* j : joints_) {
    if (j->joint_) {
      if (b2Body* g = groupOf(j->joint_->GetBodyA(), j->joint_->GetBodyB())) mustMake.push_back(g);
    } else if (j->waiting_) {
      b2Body* g = groupOf(j->built_.own, j->built_.connected);
      if (g && !j->canWait()) mustMake.push_back(g);
    }
  }
  for (auto& [body, parent] : up)
    if (body->GetType() == b2_dynamicBody) mustMake.push_back(body);
  std::unordered_set<b2Body*> making;
  for (b2Body* b : mustMake) making.insert(find(b));
  std::sort(waiting.begin(), waiting.end(), [](Joint2D* a, Joint2D* b) { return a->buildOrder_ < b->buildOrder_; });
  for (auto* j : waiting) {
    b2Body* a = moves(j->built_.own) ? j->built_.own : j->built_.connected;
    if (moves(a) && making.count(find(a))) makeJoint(*j);
  }
}

void PhysicsWorld::destroyJoint(Joint2D& j) {
  ++changes_;
  if (j.waiting_) {
    // Box2D wakes both sides of a joint it destroys; a waiting one does the same.
    j.wakeBodies();
    j.waiting_ = false;
  }
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

// ---- bringing changes in ---------------------------------------------------------------------

void PhysicsWorld::setCollisionMatrix(const CollisionMatrix& m) {
  ++changes_;
  matrix_ = m;
  filtersDirty_ = true;
}
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  ++changes_;
  if (!CollisionMatrix::valid(a) || !CollisionMatrix::valid(b)) {
    Log::error("layer collision ", a, " / ", b, ": layers are 0..15");
    return;
  }
  matrix_.setCollision(a, b, collide);
  filtersDirty_ = true;
}

uint64_t PhysicsWorld::pairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

void PhysicsWorld::ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
  uint64_t k = pairKey(a.id_, b.id_);
  if (ignore) ignored_[k] = true;
  else ignored_.erase(k);
  // Existing contacts are filtered again on the next step.
  for (const Collider2D* c : {&a, &b})
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}
bool PhysicsWorld::isIgnoringCollision(const Collider2D& a, const Collider2D& b) const {
  return ignored_.count(pairKey(a.id_, b.id_)) > 0;
}

bool PhysicsWorld::isLoneTrigger(b2Body* b) const {
  return b->GetType() == b2_dynamicBody && b->GetUserData().pointer == 0 && b != ground_;
}

bool PhysicsWorld::shouldCollide(b2Fixture* fa, b2Fixture* fb) const {
  const b2Filter& a = fa->GetFilterData();
  const b2Filter& b = fb->GetFilterData();
  if ((a.maskBits & b.categoryBits) == 0 || (a.categoryBits & b.maskBits) == 0) return false;
  b2Body* ba = fa->GetBody();
  b2Body* bb = fb->GetBody();
  bool loneA = isLoneTrigger(ba), loneB = isLoneTrigger(bb);
  if (loneA && (loneB || bb->GetType() == b2_staticBody)) return false;
  if (loneB && ba->GetType() == b2_staticBody) return false;
  if (!ignored_.empty()) {
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    if (ca && cb && ignored_.count(pairKey(ca->id_, cb->id_))) return false;
  }
  return true;
}

uint64_t PhysicsWorld::changeMark() const {
  // Both counts only grow, so their sum moves whenever either does.
  return changes_ + (engine_ ? engine_->transformChanges() : 0);
}

void PhysicsWorld::flushForQuery() {
  if (engine_ && changeMark() == flushedMark_) return;
  flush();
}

void PhysicsWorld::flush() {
  if (filtersDirty_) {
    filtersDirty_ = false;
    for (auto* c : colliders_) refreshFilters(*c);
  }
  for (auto* rb : bodies_) rb->syncFromTransform();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& c = *colliders_[i];
    if (c.dirty_) {
      buildCollider(c);
      continue;
    }
    uint64_t v = c.transform().worldVersion();
    if (v != c.builtVersion_) {
      c.builtVersion_ = v;
      Vec3 s = c.transform().lossyScale();
      // A body on the collider's own object stays its body until it goes (which marks it dirty).
      Rigidbody2D* rb = c.rigidbody_ && &c.rigidbody_->gameObject() == &c.gameObject() ? c.rigidbody_ : c.attachedRigidbody();
      if (rb != c.rigidbody_ || !(s == c.builtScale_)) {
        buildCollider(c);
        continue;
      }
      c.bodyCheckedVersion_ = v;
      if (!rb) {
        if (c.ownBody_) {
          b2Transform pose = poseOf(c.transform());
          c.ownBody_->SetTransform(pose.p, pose.q.GetAngle());
        }
      } else if (&rb->gameObject() != &c.gameObject() && rb->body_) {
        // A collider on a child: rebuild only when it moved relative to its body.
        b2Transform rel = b2MulT(poseOf(rb->transform()), poseOf(c.transform()));
        if (std::fabs(rel.p.x - c.relPos_.x) > 1e-4f || std::fabs(rel.p.y - c.relPos_.y) > 1e-4f ||
            std::fabs(rel.q.GetAngle() - c.relRot_) > 1e-4f) {
          buildCollider(c);
          continue;
        }
      }
    }
    if (c.layer() != c.appliedLayer_) refreshFilters(c);
    refreshMaterial(c);
  }
  for (auto* rb : bodies_) {
    if (rb->massDirty_) rb->applyMass();
    if (rb->body_) {
      rb->prePos_ = v2(rb->body_->GetPosition());
      rb->preAngle_ = rb->body_->GetAngle();
    }
  }
  for (auto* j : joints_) {
    if (!j->dirty_ && j->hadConnected_ && (!j->connected_ || j->connected_->gone_)) j->dirty_ = true;
    if (j->dirty_) buildJoint(*j);
  }
  settleJoints();
  flushedMark_ = changeMark();
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::applyEffectors() {
  if (effectors_.empty()) return;
  struct Hit {
    Rigidbody2D* rb;
    Collider2D* target;
    Collider2D* source;
  };
  auto effectors = effectors_;  // plain data; none is removed while pushing
  for (PointEffector2D* e : effectors) {
    if (!e->isActiveAndEnabled()) continue;
    std::vector<Hit> hits;
    for (auto* trig : e->gameObject().getComponents<Collider2D>()) {
      if (!trig->isTrigger_ || !trig->world_) continue;
      for (b2Fixture* f : trig->fixtures_) {
        for (int32 ci = 0; ci < f->GetShape()->GetChildCount(); ++ci) {
          const b2AABB& box = f->GetAABB(ci);
          struct Query : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* g) override {
              found.push_back(g);
              return true;
            }
          } q;
          world_->QueryAABB(&q, box);
          for (b2Fixture* g : q.found) {
            b2Body* gb = g->GetBody();
            if (gb == f->GetBody() || gb->GetType() != b2_dynamicBody || g->IsSensor()) continue;
            Collider2D* gc = colliderOf(g);
            Rigidbody2D* rb = rigidbodyOf(gb);
            if (!gc || !rb || (e->colliderMask & layerBit(gc->layer())) == 0) continue;
            if (std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.rb == rb; })) continue;
            bool overlap = false;
            for (int32 cj = 0; cj < g->GetShape()->GetChildCount() && !overlap; ++cj)
              overlap = b2TestOverlap(f->GetShape(), ci, g->GetShape(), cj, f->GetBody()->GetTransform(), gb->GetTransform());
            if (overlap) hits.push_back({rb, gc, trig});
          }
        }
      }
    }
    for (const Hit& h : hits) {
      b2Body* b = h.rb->body_;
      Vec2 source;
      if (e->forceSource == EffectorSelection2D::Rigidbody && h.source->rigidbody_ && h.source->rigidbody_->body_)
        source = v2(h.source->rigidbody_->body_->GetWorldCenter());
      else
        source = h.source->transform().transformPoint(h.source->offset_).xy();
      Vec2 target = e->forceTarget == EffectorSelection2D::Collider ? h.target->transform().transformPoint(h.target->offset_).xy()
                                                                    : v2(b->GetWorldCenter());
      Vec2 d = target - source;
      float dist = d.length();
      Vec2 dir = dist > 1e-6f ? d / dist : Vec2{0, 1};
      float mag = e->forceMagnitude;
      if (e->forceVariation != 0 && engine_) mag += engine_->random().range(0.0f, e->forceVariation);
      float sd = std::max(dist * e->distanceScale, 1e-3f);
      if (e->forceMode == EffectorForceMode2D::InverseLinear) mag /= sd;
      else if (e->forceMode == EffectorForceMode2D::InverseSquared) mag /= sd * sd;
      b->ApplyForce(v2(dir * mag), v2(target), true);
      if (e->drag > 0) b->ApplyForceToCenter(v2(v2(b->GetLinearVelocity()) * (-e->drag * b->GetMass())), true);
      if (e->angularDrag > 0) b->ApplyTorque(-e->angularDrag * b->GetAngularVelocity() * b->GetInertia(), true);
    }
  }
}

int PhysicsWorld::subStepsFor(float dt) const {
  // Box2D moves a body at most b2_maxTranslation and turns it at most b2_maxRotation per step and
  // silently drops the rest; a motor asked for more never arrives. The fastest awake body and the
  // fastest motor decide how many sub-steps keep every one of them below that, with some room.
  constexpr float kRoom = 0.8f;
  float turn = 0, move = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody || !b->IsAwake() || !b->IsEnabled()) continue;
    turn = std::max(turn, std::fabs(b->GetAngularVelocity()));
    move = std::max(move, b->GetLinearVelocity().Length());
  }
  for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
    if (j->GetType() == e_wheelJoint) {
      auto* w = static_cast<b2WheelJoint*>(j);
      if (w->IsMotorEnabled()) turn = std::max(turn, std::fabs(w->GetMotorSpeed()) + std::fabs(w->GetBodyA()->GetAngularVelocity()));
    } else if (j->GetType() == e_revoluteJoint) {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      if (r->IsMotorEnabled()) turn = std::max(turn, std::fabs(r->GetMotorSpeed()) + std::fabs(r->GetBodyA()->GetAngularVelocity()));
    }
  }
  float need = std::max(turn * dt / (kRoom * b2_maxRotation), move * dt / (kRoom * b2_maxTranslation));
  if (!(need < static_cast<float>(kMaxSubSteps))) return kMaxSubSteps;  // also catches NaN
  return std::max(1, static_cast<int>(std::ceil(need)));
}

void PhysicsWorld::physicsStep(Engine& engine, float dt) {
  engine_ = &engine;
  if (!(dt > 0)) return;
  flush();
  // Kinematic moves: the velocity that reaches the target in this step, given back afterwards.
  struct Restore {
    Rigidbody2D* rb;
    b2Vec2 v;
    float w;
  };
  std::vector<Restore> restore;
  for (auto* rb : bodies_) {
    if (!rb->body_ || !rb->moveTargetPending()) continue;
    b2Body* b = rb->body_;
    restore.push_back({rb, b->GetLinearVelocity(), b->GetAngularVelocity()});
    if (rb->movePending_) b->SetLinearVelocity(v2((rb->moveTarget_ - v2(b->GetPosition())) / dt));
    if (rb->moveRotPending_) b->SetAngularVelocity((rb->moveRotTarget_ * kDeg2Rad - b->GetAngle()) / dt);
    rb->movePending_ = rb->moveRotPending_ = false;
  }
  applyEffectors();

  // A step is split into equal sub-steps when something moves faster than one Box2D step can carry
  // it; forces added before the step act over all of them, as over one step.
  const int n = subStepsFor(dt);
  const float h = dt / static_cast<float>(n);
  inStep_ = true;
  for (int i = 0; i < n; ++i) world_->Step(h, velocityIterations, positionIterations);
  world_->ClearForces();
  inStep_ = false;
  lastSubSteps_ = n;
  lastInvDt_ = 1.0f / h;

  for (auto& r : restore)
    if (r.rb->body_) {
      r.rb->body_->SetLinearVelocity(r.v);
      r.rb->body_->SetAngularVelocity(r.w);
    }
  postStep();
  deliverStep();
}

void PhysicsWorld::postStep() {
  // Parents first: a child's local pose is worked out from its parent's final pose. A body that did
  // not move but whose parent did keeps its old synced version, so the next step moves it along.
  std::vector<std::pair<int, Rigidbody2D*>> order;
  order.reserve(bodies_.size());
  bool nested = false;
  for (auto* rb : bodies_) {
    // Only a body that Box2D moved can write its transform; the others keep out of the order.
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
    int depth = 0;
    for (SceneObject* o = rb->gameObject().parent(); o; o = o->parent()) ++depth;
    nested |= depth > 0;
    order.emplace_back(depth, rb);
  }
  if (nested) std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [depth, rb] : order)
    if (rb->syncToTransform()) rb->syncedVersion_ = ~0ull;  // marked; the version is read below
  for (auto* rb : bodies_)
    if (rb->syncedVersion_ == ~0ull) rb->syncedVersion_ = rb->transform().worldVersion();
}

// ---- contacts and messages -------------------------------------------------------------------

void PhysicsWorld::beginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* ca = colliderOf(fa);
  Collider2D* cb = colliderOf(fb);
  if (!ca || !cb) return;
  uint64_t key = pairKey(ca->id_, cb->id_);
  Pair* p;
  auto it = pairIndex_.find(key);
  if (it == pairIndex_.end()) {
    pairs_.push_back(std::make_unique<Pair>());
    p = pairs_.back().get();
    p->key = key;
    p->a = ca;
    p->b = cb;
    p->trigger = fa->IsSensor() || fb->IsSensor();
    pairIndex_[key] = p;
  } else {
    p = it->second;
  }
  if (++p->touching == 1 && !p->wasTouching && !p->begun) {
    p->begun = true;
    // Approach velocity, before the solver has pushed the two apart.
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0]
                                                       : 0.5f * (fa->GetBody()->GetWorldCenter() + fb->GetBody()->GetWorldCenter());
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(at);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(at);
    Vec2 rel = v2(vb - va);
    p->approach = p->a == ca ? rel : -rel;
  }
}

void PhysicsWorld::endContact(b2Contact* contact) {
  Collider2D* ca = colliderOf(contact->GetFixtureA());
  Collider2D* cb = colliderOf(contact->GetFixtureB());
  if (!ca || !cb) return;
  auto it = pairIndex_.find(pairKey(ca->id_, cb->id_));
  if (it == pairIndex_.end()) return;
  if (it->second->touching > 0) --it->second->touching;
  // Outside a step (a body changed type, a collider was rebuilt) the end waits for the next step's
  // delivery: touching again by then, the touch simply goes on. Removal delivers its exits itself.
}

Rigidbody2D* PhysicsWorld::bodyAbove(const Collider2D& c) {
  if (c.rigidbody_) return c.rigidbody_;
  // A body added above marks the collider dirty and a new parent changes its version: while
  // neither happened since the last look, there is still none.
  if (!c.dirty_ && c.bodyCheckedVersion_ == c.transform().worldVersion()) return nullptr;
  return c.attachedRigidbody();
}

Collision2D PhysicsWorld::makeCollision(Collider2D& self, Collider2D& other, const Pair* pair, bool withContacts) const {
  Collision2D c;
  c.collider = &other;
  c.otherCollider = &self;
  c.rigidbody = bodyAbove(other);
  c.otherRigidbody = bodyAbove(self);
  b2Vec2 at = {0, 0};
  bool haveAt = false;
  // Walk the contacts of the side that moves: the ground's list holds every contact on it.
  b2Body* walk = self.body_;
  if (!walk || (walk->GetType() == b2_staticBody && other.body_)) walk = other.body_;
  if (withContacts && walk) {
    for (b2ContactEdge* e = walk->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (!k->IsTouching()) continue;
      Collider2D* a = colliderOf(k->GetFixtureA());
      Collider2D* b = colliderOf(k->GetFixtureB());
      bool selfIsA = a == &self && b == &other;
      if (!selfIsA && !(b == &self && a == &other)) continue;
      const b2Manifold* m = k->GetManifold();
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      // Box2D's normal points from A to B; ours from the other side towards this one.
      Vec2 n = selfIsA ? -v2(wm.normal) : v2(wm.normal);
      for (int32 i = 0; i < m->pointCount; ++i) {
        c.contacts.push_back({v2(wm.points[i]), n, wm.separations[i], m->points[i].normalImpulse});
        if (!haveAt) {
          at = wm.points[i];
          haveAt = true;
        }
      }
    }
  }
  if (pair && pair->begun) {
    c.relativeVelocity = pair->a == &self ? pair->approach : -pair->approach;
  } else {
    if (!haveAt) at = self.body_ ? self.body_->GetWorldCenter() : v2(self.transform().position().xy());
    b2Vec2 vs = self.body_ ? self.body_->GetLinearVelocityFromWorldPoint(at) : b2Vec2(0, 0);
    b2Vec2 vo = other.body_ ? other.body_->GetLinearVelocityFromWorldPoint(at) : b2Vec2(0, 0);
    c.relativeVelocity = v2(vo - vs);
  }
  return c;
}

void PhysicsWorld::deliver(MessageKind kind, Collider2D& self, Collider2D& other, bool trigger, const Pair* pair) {
  // To the collider's object, then to its body's object when that is another one.
  SceneObject* objs[2] = {&self.gameObject(), nullptr};
  Rigidbody2D* rb = bodyAbove(self);
  if (rb && &rb->gameObject() != &self.gameObject()) objs[1] = &rb->gameObject();
  // Only game components listen; the physics components never do. Most parts of a pile of debris
  // have no listener at all: nothing more is done for them (no hook runs until one is found, so
  // the look needs no guard).
  auto listens = [](Component* comp) { return comp->takesContactMessages() && comp->isActiveAndEnabled(); };
  auto anyListener = [&](SceneObject* o) {
    return o && !o->isDestroyed() && std::any_of(o->components().begin(), o->components().end(), [&](auto& c) { return listens(c.get()); });
  };
  if (!anyListener(objs[0]) && !anyListener(objs[1])) return;
  // A hook may destroy either side: from here on they are held by reference.
  Ref<SceneObject> targets[2] = {objs[0], objs[1]};
  // The record is made once, when the first listener is found.
  Collision2D collision;
  bool made = trigger;
  Ref<Collider2D> otherRef(&other);
  for (auto& t : targets) {
    SceneObject* obj = t.get();
    if (!obj || obj->isDestroyed()) continue;
    const auto& comps = obj->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* comp = comps[i].get();
      if (!otherRef || !listens(comp)) continue;
      if (!made) {
        collision = makeCollision(self, other, pair, kind != MessageKind::Exit);
        made = true;
      }
      if (trigger) {
        if (kind == MessageKind::Enter) comp->onTriggerEnter2D(other);
        else if (kind == MessageKind::Stay) comp->onTriggerStay2D(other);
        else comp->onTriggerExit2D(other);
      } else {
        if (kind == MessageKind::Enter) comp->onCollisionEnter2D(collision);
        else if (kind == MessageKind::Stay) comp->onCollisionStay2D(collision);
        else comp->onCollisionExit2D(collision);
      }
    }
  }
}

void PhysicsWorld::deliverStep() {
  struct Message {
    MessageKind kind;
    Ref<Collider2D> a, b;
    bool trigger;
    Pair snapshot;
  };
  std::vector<Message> msgs;
  msgs.reserve(pairs_.size());
  for (auto& up : pairs_) {
    Pair& p = *up;
    if (p.begun) {
      msgs.push_back({MessageKind::Enter, p.a, p.b, p.trigger, p});
      if (p.touching == 0) msgs.push_back({MessageKind::Exit, p.a, p.b, p.trigger, p});
    } else if (p.wasTouching) {
      msgs.push_back({p.touching > 0 ? MessageKind::Stay : MessageKind::Exit, p.a, p.b, p.trigger, p});
    }
    p.wasTouching = p.touching > 0;
    p.begun = false;
  }
  std::erase_if(pairs_, [&](const std::unique_ptr<Pair>& p) {
    if (p->touching > 0) return false;
    pairIndex_.erase(p->key);
    return true;
  });
  for (auto& m : msgs) {
    Collider2D* a = m.a.get();
    Collider2D* b = m.b.get();
    if (!a || !b) continue;
    if (m.kind != MessageKind::Exit) {
      // A hook earlier in this delivery may have removed one side (its exit went out then).
      if (!a->world_ || !b->world_ || a->fixtures_.empty() || b->fixtures_.empty()) continue;
    }
    const Pair* pair = m.kind == MessageKind::Enter ? &m.snapshot : nullptr;
    deliver(m.kind, *a, *b, m.trigger, pair);
    if (m.a && m.b) deliver(m.kind, *b, *a, m.trigger, pair);
  }
}

void PhysicsWorld::deliverExitsOf(Collider2D& c) {
  std::vector<std::unique_ptr<Pair>> ended;
  std::erase_if(pairs_, [&](std::unique_ptr<Pair>& p) {
    if (p->a != &c && p->b != &c) return false;
    pairIndex_.erase(p->key);
    ended.push_back(std::move(p));
    return true;
  });
  for (auto& p : ended) {
    if (!p->wasTouching) continue;  // never reported as touching: nothing to end
    Ref<Collider2D> a(p->a), b(p->b);
    if (a && b) deliver(MessageKind::Exit, *p->a, *p->b, p->trigger, nullptr);
    if (a && b) deliver(MessageKind::Exit, *p->b, *p->a, p->trigger, nullptr);
  }
}

// ---- queries ---------------------------------------------------------------------------------

namespace {
struct AabbCollect : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

void sortByDepth(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    float za = a->transform().position().z, zb = b->transform().position().z;
    if (za != zb) return za < zb;
    return a->id() < b->id();
  });
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 p, uint32_t mask) {
  flushForQuery();
  return overlapPointFlushed(p, mask);
}

// The queries below flush once; nothing runs between that and their lookups that could change a
// collider, so their inner tests skip flushing again.
std::vector<Collider2D*> PhysicsWorld::overlapPointFlushed(Vec2 p, uint32_t mask) {
  std::vector<Collider2D*> out;
  auto consider = [&](Collider2D* c) {
    if (!c || std::find(out.begin(), out.end(), c) != out.end()) return false;
    if ((mask & layerBit(c->layer())) == 0 || (c->isTrigger_ && !queriesHitTriggers)) return false;
    return true;
  };
  AabbCollect q;
  b2AABB box;
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  world_->QueryAABB(&q, box);
  for (b2Fixture* f : q.found) {
    Collider2D* c = colliderOf(f);
    if (!consider(c) || c->hasChains_) continue;
    if (f->TestPoint(v2(p))) out.push_back(c);
  }
  // Loops made of chains hold their inside only by their paths.
  for (Collider2D* c : colliders_)
    if (c->hasChains_ && consider(c) && c->containsPoint(p)) out.push_back(c);
  sortByDepth(out);
  return out;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 p, uint32_t mask) {
  auto all = overlapPointAll(p, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vec2 center, float radius, uint32_t mask) {
  flushForQuery();
  std::vector<Collider2D*> out;
  if (!(radius > 0)) return overlapPointFlushed(center, mask);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at(v2(center), b2Rot(0));
  AabbCollect q;
  b2AABB box;
  box.lowerBound = {center.x - radius, center.y - radius};
  box.upperBound = {center.x + radius, center.y + radius};
  world_->QueryAABB(&q, box);
  for (b2Fixture* f : q.found) {
    Collider2D* c = colliderOf(f);
    if (!c || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if ((mask & layerBit(c->layer())) == 0 || (c->isTrigger_ && !queriesHitTriggers)) continue;
    bool hit = false;
    for (int32 i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i)
      hit = b2TestOverlap(&circle, 0, f->GetShape(), i, at, f->GetBody()->GetTransform());
    if (hit) out.push_back(c);
  }
  for (Collider2D* c : colliders_) {
    if (!c->hasChains_ || std::find(out.begin(), out.end(), c) != out.end()) continue;
    if ((mask & layerBit(c->layer())) == 0 || (c->isTrigger_ && !queriesHitTriggers)) continue;
    if (c->containsPoint(center)) out.push_back(c);
  }
  sortByDepth(out);
  return out;
}

Collider2D* PhysicsWorld::overlapCircle(Vec2 center, float radius, uint32_t mask) {
  auto all = overlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  flushForQuery();
  std::vector<RaycastHit2D> out;
  Vec2 dir = direction.normalized();
  if (dir.lengthSquared() == 0 || !(distance > 0)) return out;
  struct Cast : b2RayCastCallback {
    PhysicsWorld* w;
    uint32_t mask;
    float length;
    std::vector<RaycastHit2D>* out;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = colliderOf(f);
      if (!c || (mask & layerBit(c->layer())) == 0 || (c->isTrigger_ && !w->queriesHitTriggers)) return -1;
      for (auto& h : *out)
        if (h.collider == c) {
          if (fraction < h.fraction) h = {c, c->rigidbody_, v2(point), v2(normal), fraction * length, fraction};
          return 1;
        }
      out->push_back({c, c->rigidbody_, v2(point), v2(normal), fraction * length, fraction});
      return 1;
    }
  } cast;
  cast.w = this;
  cast.mask = mask;
  cast.length = distance;
  cast.out = &out;
  b2Vec2 p1 = v2(origin), p2 = v2(origin + dir * distance);
  world_->RayCast(&cast, p1, p2);
  // A ray that starts inside a collider hits it at once.
  for (Collider2D* c : overlapPointFlushed(origin, mask)) {
    auto it = std::find_if(out.begin(), out.end(), [&](const RaycastHit2D& h) { return h.collider == c; });
    RaycastHit2D h{c, c->rigidbody_, origin, -dir, 0, 0};
    if (it != out.end()) *it = h;
    else out.push_back(h);
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
  return out;
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  auto all = raycastAll(origin, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

// ---- debug drawing ---------------------------------------------------------------------------

std::vector<DebugLine> PhysicsWorld::debugLines() {
  flush();
  std::vector<DebugLine> out;
  const Color kStatic{0.5f, 0.9f, 0.5f, 1}, kDynamic{0.9f, 0.7f, 0.7f, 1}, kAsleep{0.6f, 0.6f, 0.6f, 1},
      kKinematic{0.5f, 0.5f, 0.9f, 1}, kTrigger{0.95f, 0.9f, 0.3f, 1}, kJoint{0.4f, 0.85f, 0.85f, 1};
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    const b2Transform& xf = b->GetTransform();
    Color base = b->GetType() == b2_staticBody      ? kStatic
                 : b->GetType() == b2_kinematicBody ? kKinematic
                 : b->IsAwake()                     ? kDynamic
                                                    : kAsleep;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      DebugLine line;
      line.color = f->IsSensor() ? kTrigger : base;
      const b2Shape* s = f->GetShape();
      switch (s->GetType()) {
        case b2Shape::e_circle: {
          auto* c = static_cast<const b2CircleShape*>(s);
          b2Vec2 center = b2Mul(xf, c->m_p);
          for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 2 * kPi / 16;
            line.points.push_back({center.x + c->m_radius * std::cos(a), center.y + c->m_radius * std::sin(a)});
          }
          line.closed = true;
          out.push_back(line);
          b2Vec2 spoke = b2Mul(xf.q, b2Vec2(c->m_radius, 0));
          out.push_back({{v2(center), v2(center + spoke)}, line.color, false});  // shows the turn
          continue;
        }
        case b2Shape::e_polygon: {
          auto* p = static_cast<const b2PolygonShape*>(s);
          for (int32 i = 0; i < p->m_count; ++i) line.points.push_back(v2(b2Mul(xf, p->m_vertices[i])));
          line.closed = true;
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(s);
          line.points = {v2(b2Mul(xf, e->m_vertex1)), v2(b2Mul(xf, e->m_vertex2))};
          break;
        }
        case b2Shape::e_chain: {
          auto* c = static_cast<const b2ChainShape*>(s);
          for (int32 i = 0; i < c->m_count; ++i) line.points.push_back(v2(b2Mul(xf, c->m_vertices[i])));
          break;
        }
        default: break;
      }
      out.push_back(std::move(line));
    }
  }
  for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
    Vec2 a = v2(j->GetAnchorA()), b = v2(j->GetAnchorB());
    Vec2 pa = v2(j->GetBodyA()->GetPosition()), pb = v2(j->GetBodyB()->GetPosition());
    out.push_back({{pa, a, b, pb}, kJoint, false});
  }
  return out;
}

}  // namespace um
