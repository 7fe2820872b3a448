#include "gameplay/SnagRelease.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace um {

void SnagRelease::onCollisionStay2D(const Collision2D& c) {
  Rigidbody2D* other = c.rigidbody;
  Rigidbody2D* car = chassis.get();
  if (!car || !other || other == car || other->bodyType() != BodyType::Dynamic) return;
  const int layer = c.collider->layer();
  if (layer < 0 || layer >= 32 || !(releasableLayers & (1u << layer))) return;
  if (other->mass() >= kLightShare * car->mass()) return;
  // A touch broken for longer than the grace starts again from nothing.
  const float now = time().time();
  std::erase_if(held_, [now](const Held& h) { return h.leftAt >= 0 && now - h.leftAt > kGraceSeconds; });
  const uint32_t id = c.collider->id();
  Held* h = find(id);
  if (!h) h = &held_.emplace_back(Held{id});
  h->leftAt = -1;
  // Only the moments the car stands count, but they add up while the body stays at this part: a
  // car rocking against it is held as surely as one stood still.
  if (car->velocity().length() >= kHeldSpeed) return;
  h->seconds += time().deltaTime();
  if (h->seconds < kHeldSeconds) return;
  for (const Ref<Collider2D>& part : carColliders)
    if (part) Physics2D::ignoreCollision(*part, *c.collider);
  forget(id);
}

void SnagRelease::onCollisionExit2D(const Collision2D& c) {
  if (Held* h = find(c.collider->id())) h->leftAt = time().time();
}

SnagRelease::Held* SnagRelease::find(uint32_t collider) {
  auto it = std::find_if(held_.begin(), held_.end(), [collider](const Held& h) { return h.collider == collider; });
  return it == held_.end() ? nullptr : &*it;
}

void SnagRelease::forget(uint32_t collider) {
  std::erase_if(held_, [collider](const Held& h) { return h.collider == collider; });
}

}  // namespace um
