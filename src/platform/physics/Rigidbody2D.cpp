#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace um {
namespace {
b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
b2Vec2 v2(Vec2 v) { return {v.x, v.y}; }
Vec2 v2(b2Vec2 v) { return {v.x, v.y}; }

// A kinematic body that stands still, holds no joint, touches nothing and can touch nothing (its
// layer collides with none): awake, Box2D would solve it alone on every step to no effect, as it
// would the animated limbs of every walker. Moved by its transform it is left asleep; its shapes
// follow it all the same, and whatever could start to act on it (a joint, a type change, a
// velocity) wakes it.
bool restsAlone(const b2Body& b) {
  if (b.GetType() != b2_kinematicBody || b.GetJointList() || b.GetContactList()) return false;
  if (b.GetAngularVelocity() != 0 || b.GetLinearVelocity().x != 0 || b.GetLinearVelocity().y != 0) return false;
  for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext())
    if (f->GetFilterData().maskBits != 0) return false;
  return true;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->removeBody(*this, true);
}

void Rigidbody2D::onEnable() {
  if (!world_) PhysicsWorld::of(engine()).addBody(*this);
  else if (body_) {
    body_->SetEnabled(simulated_);
    syncFromTransform();
  }
}
void Rigidbody2D::onDisable() {
  // The body leaves the simulation with its state kept; its colliders go with it.
  if (body_) body_->SetEnabled(false);
}
void Rigidbody2D::onDestroy() {
  gone_ = true;
  if (world_) world_->removeBody(*this, false);
}

void Rigidbody2D::createBody() {
  b2BodyDef d;
  d.type = toBox2d(type_);
  Vec3 p = transform().position();
  d.position = {p.x, p.y};
  d.angle = transform().rotation() * kDeg2Rad;
  d.linearVelocity = v2(velocity_);
  d.angularVelocity = angularVelocity_ * kDeg2Rad;
  d.gravityScale = gravityScale_;
  d.linearDamping = drag_;
  d.angularDamping = angularDrag_;
  d.fixedRotation = freezeRotation_;
  d.bullet = bullet_;
  d.enabled = simulated_ && isActiveAndEnabled();
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->box2dWorld().CreateBody(&d);
  syncedVersion_ = transform().worldVersion();
  massDirty_ = true;
}

void Rigidbody2D::destroyBody() {
  if (!body_) return;
  velocity_ = v2(body_->GetLinearVelocity());
  angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
  world_->detachEverythingOn(body_);
  world_->box2dWorld().DestroyBody(body_);
  body_ = nullptr;
}

void Rigidbody2D::applyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);
  b2MassData out = massFor(md, mass_);
  body_->SetMassData(&out);
}

b2MassData Rigidbody2D::massFor(const b2MassData& md, float kg) const {
  // Colliders give the centre and the shape of the inertia; the set mass scales it. A set centre
  // moves the shape's inertia there (parallel axes).
  b2MassData out;
  out.mass = kg;
  if (md.mass > 0) {
    float cc = b2Dot(md.center, md.center);
    float ic = std::max(0.0f, md.I - md.mass * cc) * (kg / md.mass);
    out.center = md.center;
    if (customCenter_) {
      out.center = {center_.x, center_.y};
      ic += kg * b2DistanceSquared(md.center, out.center);
    }
    out.I = ic + kg * b2Dot(out.center, out.center);
  } else {
    out.center = customCenter_ ? b2Vec2{center_.x, center_.y} : body_->GetLocalCenter();
    out.I = 0;
  }
  return out;
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
    Log::error("rigid body \"", gameObject().name, "\": centre of mass must be finite");
    return;
  }
  customCenter_ = true;
  center_ = local;
  massDirty_ = true;
  if (world_) world_->noteChange();
  applyMass();
}

void Rigidbody2D::syncFromTransform() {
  if (!body_) return;
  uint64_t v = transform().worldVersion();
  if (v == syncedVersion_) return;
  syncedVersion_ = v;
  Vec3 p = transform().position();
  float angle = transform().rotation() * kDeg2Rad;
  b2Vec2 cur = body_->GetPosition();
  if (cur.x == p.x && cur.y == p.y && body_->GetAngle() == angle) return;
  body_->SetTransform({p.x, p.y}, angle);
  restingAlone_ = restsAlone(*body_);
  if (body_->GetType() != b2_staticBody && !restingAlone_) body_->SetAwake(true);
}

bool Rigidbody2D::syncToTransform() {
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody || !body_->IsAwake()) return false;
  b2Vec2 p = body_->GetPosition();
  // A body that did not move leaves its transform alone, so a kinematic part at rest follows its
  // parent object instead of pinning itself to where it was.
  if (p.x == prePos_.x && p.y == prePos_.y && body_->GetAngle() == preAngle_) return false;
  Transform& t = transform();
  float z = t.position().z;
  t.setPositionAndRotation({p.x, p.y, z}, body_->GetAngle() * kRad2Deg);
  return true;
}

// ---- settings --------------------------------------------------------------------------------

void Rigidbody2D::setBodyType(BodyType t) {
  if (t == type_) return;
  bool staticChanged = (t == BodyType::Static) != (type_ == BodyType::Static);
  type_ = t;
  if (!body_) return;
  if (world_) world_->flush();  // the pose must be current before the type changes
  body_->SetType(toBox2d(t));
  if (body_->IsEnabled()) {
    // SetType drops the contacts but finds new ones only after the next solve, which would make a
    // touch that goes on look ended for one step. Re-adding the proxies finds them at its start.
    body_->SetEnabled(false);
    body_->SetEnabled(true);
  }
  massDirty_ = true;
  if (world_) world_->noteChange();
  if (world_) {
    world_->settleJoints_ = true;  // a joint waiting for a dynamic side may have one now
    // Polygons are solid loops on static bodies and convex pieces on moving ones.
    if (staticChanged) world_->markCollidersBelow(gameObject());
  }
  applyMass();
}

float Rigidbody2D::mass() const {
  if (body_ && useAutoMass_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}
void Rigidbody2D::setMass(float kg) {
  if (!(kg > 0)) {
    Log::error("rigid body \"", gameObject().name, "\": mass ", kg, " must be above 0");
    return;
  }
  mass_ = kg;
  useAutoMass_ = false;
  if (body_ && body_->GetType() == b2_dynamicBody) {
    // Keep the centre of mass exactly where it is; only the amount changes.
    b2MassData md;
    body_->GetMassData(&md);
    float cc = b2Dot(md.center, md.center);
    float ic = std::max(0.0f, md.I - md.mass * cc);
    b2MassData out;
    out.center = md.center;
    out.mass = kg;
    out.I = md.mass > 0 ? ic * (kg / md.mass) + kg * cc : 0;
    body_->SetMassData(&out);
  } else {
    massDirty_ = true;
    if (world_) world_->noteChange();
  }
}
void Rigidbody2D::setUseAutoMass(bool on) {
  useAutoMass_ = on;
  massDirty_ = true;
  if (world_) world_->noteChange();
  applyMass();
}
float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter()) : 0; }
Vec2 Rigidbody2D::centerOfMass() const { return body_ ? v2(body_->GetLocalCenter()) : Vec2{}; }
Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? v2(body_->GetWorldCenter()) : transform().position().xy(); }

void Rigidbody2D::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    body_->SetAwake(true);
  }
}
void Rigidbody2D::setDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}
void Rigidbody2D::setAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}
void Rigidbody2D::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);
    massDirty_ = true;
    if (world_) world_->noteChange();
    applyMass();
  }
}
void Rigidbody2D::setContinuousCollision(bool on) {
  bullet_ = on;
  if (body_) body_->SetBullet(on);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? v2(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(v2(v));  // Box2D wakes the body for a non-zero velocity
}
float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_; }
void Rigidbody2D::setAngularVelocity(float dps) {
  angularVelocity_ = dps;
  if (body_) body_->SetAngularVelocity(dps * kDeg2Rad);
}
Vec2 Rigidbody2D::getPointVelocity(Vec2 p) const {
  return body_ ? v2(body_->GetLinearVelocityFromWorldPoint(v2(p))) : velocity_;
}

Vec2 Rigidbody2D::position() const { return body_ ? v2(body_->GetPosition()) : transform().position().xy(); }
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }
void Rigidbody2D::setPosition(Vec2 p) {
  Vec3 cur = transform().position();
  transform().setPosition({p.x, p.y, cur.z});
  syncFromTransform();
}
void Rigidbody2D::setRotation(float degrees) {
  transform().setRotation(degrees);
  syncFromTransform();
}
void Rigidbody2D::movePosition(Vec2 p) {
  moveTarget_ = p;
  movePending_ = true;
}
void Rigidbody2D::moveRotation(float degrees) {
  moveRotTarget_ = degrees;
  moveRotPending_ = true;
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(v2(f), true);
  else body_->ApplyForceToCenter(v2(f), true);
}
void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(v2(f), v2(p), true);
  else body_->ApplyForce(v2(f), v2(p), true);
}
void Rigidbody2D::addRelativeForce(Vec2 f, ForceMode2D mode) {
  if (!body_) return;
  addForce(v2(body_->GetWorldVector(v2(f))), mode);
}
void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
  else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::sleep() {
  if (body_) body_->SetAwake(false);
}
void Rigidbody2D::setSimulated(bool on) {
  simulated_ = on;
  if (body_) body_->SetEnabled(on && isActiveAndEnabled());
}

}  // namespace um
