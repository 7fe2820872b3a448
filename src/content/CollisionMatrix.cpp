#include "content/CollisionMatrix.h"

#include "content/creatures/CreatureCollisions.h"
#include "platform/physics/PhysicsWorld.h"

namespace um {

CollisionMatrix gameCollisionMatrix() {
  CollisionMatrix m;
  // A car's parts never collide with one another (the joints hold them), nor with the other cars of
  // a race, which drive through each other.
  m.setCollision(layers::Car, layers::Car, false);
  m.setCollision(layers::Car, layers::CarWheels, false);
  m.setCollision(layers::CarWheels, layers::CarWheels, false);
  setCreatureCollisions(m);
  // The car drives through the limbs of the dead instead of climbing them: a heap of them under the
  // wheels or the chassis would otherwise jam a car for good. The living are still struck.
  m.setCollision(layers::CarWheels, layers::DeadLimbs, false);
  m.setCollision(layers::Car, layers::DeadLimbs, false);
  return m;
}

void applyCollisionMatrix(Engine& engine) { PhysicsWorld::of(engine).setCollisionMatrix(gameCollisionMatrix()); }

}  // namespace um
