#include "platform/core/Transform.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace um {
namespace {
Vec2 rotate(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad;
  return rotate(v, std::cos(r), std::sin(r));
}
// Fills in a world rotation's cosine and sine when they are not there yet (NaN).
void turnOf(float degrees, float& c, float& s) {
  if (!std::isnan(c)) return;
  float r = degrees * kDeg2Rad;
  c = std::cos(r);
  s = std::sin(r);
}
const Transform* parentOf(const Transform& t) {
  SceneObject* p = t.owner().parent();
  return p ? &p->transform() : nullptr;
}
}  // namespace

void Transform::touch() {
  ++version_;
  owner_.scene().engine().noteTransformChange();
  markStale();
}

void Transform::markStale() {
  if (stale_) return;  // its subtree is stale already
  stale_ = true;
  for (SceneObject* ch : owner_.children()) ch->transform().markStale();
}

void Transform::refresh() const {
  if (!stale_) return;
  const Transform* p = parentOf(*this);
  if (p) {
    p->refresh();
    // The same sums and products, in the same order, as composing through the chain each time.
    worldScale_ = {p->worldScale_.x * localScale_.x, p->worldScale_.y * localScale_.y, p->worldScale_.z * localScale_.z};
    worldRot_ = p->worldRot_ + localRot_;
    worldPos_ = p->transformPoint(localPos_);
    worldVersion_ = version_ + p->worldVersion_;
  } else {
    worldScale_ = localScale_;
    worldRot_ = localRot_;
    worldPos_ = localPos_;
    worldVersion_ = version_;
  }
  // The rotation's cosine and sine wait until a point or direction needs them (a moved root that
  // is only read back, as most are, never does).
  worldCos_ = std::numeric_limits<float>::quiet_NaN();
  stale_ = false;
}


void Transform::setLocalPosition(Vec3 p) { localPos_ = p; touch(); }
void Transform::setLocalRotation(float d) { localRot_ = d; touch(); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; touch(); }

Vec3 Transform::position() const {
  if (!owner_.parent()) return localPos_;  // a root's world values are its own
  refresh();
  return worldPos_;
}
float Transform::rotation() const {
  if (!owner_.parent()) return localRot_;  // a root's world values are its own
  refresh();
  return worldRot_;
}
Vec3 Transform::lossyScale() const {
  if (!owner_.parent()) return localScale_;  // a root's world values are its own
  refresh();
  return worldScale_;
}
void Transform::setPosition(Vec3 w) {
  const Transform* p = parentOf(*this);
  localPos_ = p ? p->inverseTransformPoint(w) : w;
  touch();
}
void Transform::setRotation(float d) {
  const Transform* p = parentOf(*this);
  localRot_ = p ? d - p->rotation() : d;
  touch();
}
void Transform::setPositionAndRotation(Vec3 p, float d) {
  setPosition(p);
  setRotation(d);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  refresh();
  turnOf(worldRot_, worldCos_, worldSin_);
  const Vec3& s = worldScale_;
  Vec2 v = rotate({local.x * s.x, local.y * s.y}, worldCos_, worldSin_);
  const Vec3& o = worldPos_;
  return {o.x + v.x, o.y + v.y, o.z + local.z * s.z};
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  refresh();
  Vec3 o = worldPos_;
  Vec3 s = worldScale_;
  Vec2 v = rotate({world.x - o.x, world.y - o.y}, -worldRot_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(world.z - o.z, s.z)};
}
Vec2 Transform::transformDirection(Vec2 local) const {
  refresh();
  turnOf(worldRot_, worldCos_, worldSin_);
  return rotate(local, worldCos_, worldSin_);
}

uint64_t Transform::worldVersion() const {
  if (!owner_.parent()) return version_;
  refresh();
  return worldVersion_;
}

}  // namespace um
