#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace um {
namespace {
Vec2 rotate(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
const Transform* parentOf(const Transform& t) {
  SceneObject* p = t.owner().parent();
  return p ? &p->transform() : nullptr;
}
}  // namespace

void Transform::setLocalPosition(Vec3 p) { localPos_ = p; touch(); }
void Transform::setLocalRotation(float d) { localRot_ = d; touch(); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; touch(); }

Vec3 Transform::position() const {
  const Transform* p = parentOf(*this);
  return p ? p->transformPoint(localPos_) : localPos_;
}
float Transform::rotation() const {
  const Transform* p = parentOf(*this);
  return p ? p->rotation() + localRot_ : localRot_;
}
Vec3 Transform::lossyScale() const {
  const Transform* p = parentOf(*this);
  if (!p) return localScale_;
  Vec3 ps = p->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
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
  Vec3 s = lossyScale();
  Vec2 v = rotate({local.x * s.x, local.y * s.y}, rotation());
  Vec3 o = position();
  return {o.x + v.x, o.y + v.y, o.z + local.z * s.z};
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec3 o = position();
  Vec3 s = lossyScale();
  Vec2 v = rotate({world.x - o.x, world.y - o.y}, -rotation());
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(world.z - o.z, s.z)};
}
Vec2 Transform::transformDirection(Vec2 local) const { return rotate(local, rotation()); }

uint64_t Transform::worldVersion() const {
  uint64_t v = version_;
  for (const Transform* p = parentOf(*this); p; p = parentOf(*p)) v += p->version_;
  return v;
}

}  // namespace um
