/*
 * Offers static shortcuts that look up the PhysicsWorld of an engine and hand the arguments on to
 * it, keeping no state of their own.
 */
#pragma once
// Physics2D: the world's settings and queries reached from a component or content, e.g.
//   Physics2D::ignoreLayerCollision(engine, 11, 8);
//   if (Collider2D* c = Physics2D::overlapPoint(engine(), p)) ...
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace um {

struct Physics2D {
  static PhysicsWorld& world(Engine& e) { return PhysicsWorld::of(e); }

  static void setLayerCollision(Engine& e, int a, int b, bool collide) { world(e).setLayerCollision(a, b, collide); }
  // The flag has the opposite sense to collide in setLayerCollision; left out, it means ignore.
  static void ignoreLayerCollision(Engine& e, int a, int b, bool ignore = true) { world(e).ignoreLayerCollision(a, b, ignore); }
  static bool getLayerCollision(Engine& e, int a, int b) { return world(e).getLayerCollision(a, b); }
  static void ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore = true);

  // The mask has one bit per layer: layerBit(3) | layerBit(5), which is 40, asks for those two
  // layers, and the default for all 16.
  static Collider2D* overlapPoint(Engine& e, Vec2 p, uint32_t mask = kAllLayers) { return world(e).overlapPoint(p, mask); }
  static std::vector<Collider2D*> overlapPointAll(Engine& e, Vec2 p, uint32_t mask = kAllLayers) {
    return world(e).overlapPointAll(p, mask);
  }
  static Collider2D* overlapCircle(Engine& e, Vec2 c, float r, uint32_t mask = kAllLayers) {
    return world(e).overlapCircle(c, r, mask);
  }
  static std::vector<Collider2D*> overlapCircleAll(Engine& e, Vec2 c, float r, uint32_t mask = kAllLayers) {
    return world(e).overlapCircleAll(c, r, mask);
  }
  // The default distance of a million units makes a ray practically endless while keeping its end
  // point finite.
  static RaycastHit2D raycast(Engine& e, Vec2 origin, Vec2 dir, float dist = 1e6f, uint32_t mask = kAllLayers) {
    return world(e).raycast(origin, dir, dist, mask);
  }
  static std::vector<RaycastHit2D> raycastAll(Engine& e, Vec2 origin, Vec2 dir, float dist = 1e6f,
                                              uint32_t mask = kAllLayers) {
    return world(e).raycastAll(origin, dir, dist, mask);
  }
};

}  // namespace um
