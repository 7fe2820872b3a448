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
  // Only the moments the car stands count, but they add up while the body stays at this part: a
  // car rocking against it is held as surely as one stood still.
  if (other->mass() >= kLightShare * car->mass() || car->velocity().length() >= kHeldSpeed) return;
  const uint32_t id = c.collider->id();
  auto it = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.collider == id; });
  if (it == held_.end()) it = held_.insert(held_.end(), Held{id, 0});
  it->seconds += time().deltaTime();
  if (it->seconds < kHeldSeconds) return;
  for (const Ref<Collider2D>& part : carColliders)
    if (part) Physics2D::ignoreCollision(*part, *c.collider);
  forget(id);
}

void SnagRelease::onCollisionExit2D(const Collision2D& c) { forget(c.collider->id()); }

void SnagRelease::forget(uint32_t collider) {
  std::erase_if(held_, [collider](const Held& h) { return h.collider == collider; });
}

}  // namespace um
