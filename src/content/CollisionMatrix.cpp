#include "content/CollisionMatrix.h"

#include "content/creatures/CreatureCollisions.h"
#include "platform/physics/PhysicsWorld.h"

namespace um {

CollisionMatrix gameCollisionMatrix() {
  CollisionMatrix m;
  // A car's parts never collide with one another (the joints hold them), nor with the other cars of
  // a race, which drive through each other.
  m.setCollision(layers::Car, layers::Car, false);
  m.setCollision(layers::Car, layers::CarTop, false);
  m.setCollision(layers::CarTop, layers::CarTop, false);
  setCreatureCollisions(m);
  return m;
}

void applyCollisionMatrix(Engine& engine) { PhysicsWorld::of(engine).setCollisionMatrix(gameCollisionMatrix()); }

}  // namespace um
