/*
 * Ties a collider to its PhysicsWorld: enabling adds it, while disabling, destroying or deleting
 * takes it out. Shape setters store their value, mark the collider dirty and notify the world.
 * overlapPoint and bounds flush the world first so that they read current fixtures, whereas the
 * touching queries read Box2D's contact list as it stands.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {
namespace {
uint32_t nextColliderId = 1;  // only orders colliders; never reset, never shared between worlds' meaning
}

SceneObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

Collider2D::Collider2D() : id_(nextColliderId++) {}
Collider2D::~Collider2D() {
  if (world_) world_->removeCollider(*this, true);
}

void Collider2D::shapeChanged() {
  dirty_ = true;
  if (world_) world_->noteChange();
}

void Collider2D::setOffset(Vec2 o) {
  offset_ = o;
  shapeChanged();
}
void Collider2D::setIsTrigger(bool on) {
  // Setting the same value again must not mark the shape dirty.
  if (on == isTrigger_) return;
  isTrigger_ = on;
  shapeChanged();
}
void Collider2D::setDensity(float d) {
  density_ = std::max(0.0f, d);
  shapeChanged();
}
void Collider2D::setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
  material_ = std::move(m);
  appliedFriction_ = -1;  // picked up by the next step
  if (world_) world_->refreshMaterial(*this);
}
float Collider2D::friction() const { return material_ ? material_->friction : 0.4f; }
float Collider2D::bounciness() const { return material_ ? material_->bounciness : 0.0f; }

int Collider2D::layer() const { return gameObject().layer; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // The search begins at the collider's own object, so a body there wins over one on an ancestor.
  // Bodies marked gone_ are passed over and the climb goes on.
  for (SceneObject* o = &gameObject(); o; o = o->parent())
    for (auto* rb : o->getComponents<Rigidbody2D>())
      if (!rb->gone_) return rb;
  return nullptr;
}

bool Collider2D::overlapPoint(Vec2 p) const {
  if (world_) world_->flush();
  return containsPoint(p);
}

bool Collider2D::containsPoint(Vec2 p) const {
  // Box2D chains have no inside and fail every TestPoint, so the path is asked first. If
  // containsByPath declines, the fixtures decide.
  if (hasChains_) {
    Vec3 local3 = transform().inverseTransformPoint({p.x, p.y, 0});
    bool inside = false;
    // Paths are stored without the offset: with offset {1, 0}, local point {1.5, 0} is tested as
    // {0.5, 0}.
    if (containsByPath(local3.xy() - offset_, inside)) return inside;
  }
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({p.x, p.y})) return true;
  return false;
}

bool Collider2D::isTouching(const Collider2D& other) const {
  if (!body_) return false;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    // Box2D lists a contact as soon as the bounding boxes overlap, so pairs whose shapes do not
    // meet are dropped here.
    if (!c->IsTouching()) continue;
    auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
    // The body can carry several colliders' fixtures, and Box2D may hold the pair in either order.
    if ((a == this && b == &other) || (b == this && a == &other)) return true;
  }
  return false;
}

bool Collider2D::isTouchingLayers(uint32_t mask) const {
  if (!body_) return false;
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
    // Null means the contact belongs to another collider on the same body.
    const Collider2D* other = a == this ? b : b == this ? a : nullptr;
    if (other && (mask & layerBit(other->layer())) != 0) return true;
  }
  return false;
}

Bounds2D Collider2D::bounds() const {
  if (world_) world_->flush();
  // With no fixtures both corners are the position, giving a size of zero.
  if (fixtures_.empty()) {
    Vec2 p = transform().position().xy();
    return {p, p};
  }
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      // The first box replaces the zeroed one, which would otherwise stretch the result to the
      // world origin: spans 4 to 5 and 6 to 7 give 4 to 7, not 0 to 7.
      if (first) box = a;
      else box.Combine(a);
      first = false;
    }
  }
  return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

void Collider2D::onEnable() {
  if (!world_) PhysicsWorld::of(engine()).addCollider(*this);
}
void Collider2D::onDisable() {
  if (world_) world_->removeCollider(*this, false);
}
void Collider2D::onDestroy() {
  if (world_) world_->removeCollider(*this, false);
}

}  // namespace um
