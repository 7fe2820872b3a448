#include "content/creatures/CreatureCollisions.h"

#include "content/creatures/CreatureLayers.h"
#include "platform/physics/CollisionMatrix.h"

namespace um {

void setCreatureCollisions(CollisionMatrix& m) {
  using namespace layers;
  for (int l = 0; l < kLayerCount; ++l) {
    // Animated limbs of walking zombies are shown, not felt.
    m.setCollision(kLivingLimbs, l, false);
    // The effect triggers (gun reach, blast, fire) feel only what they act on.
    m.setCollision(kEffects, l, false);
  }
  for (int l : {kDefault, kZombie, kFigures}) m.setCollision(kEffects, l, true);
  m.setCollision(kEffects, kDeadLimbs, true);  // the blast pushes limbs and debris

  // A living zombie stands on the ground and is struck by the car; zombies pass through each other.
  m.setCollision(kZombie, kZombie, false);
  m.setCollision(kZombie, kDeadLimbs, false);
  m.setCollision(kZombie, kFigures, false);

  // Dead limbs tumble on the ground, off the car and the props, but not into each other.
  m.setCollision(kDeadLimbs, kDeadLimbs, false);
  m.setCollision(kDeadLimbs, kFigures, false);

  // The figures' trigger: struck by the car, props and flying limbs; the ground under it is no blow.
  for (int l = 0; l < kLayerCount; ++l) m.setCollision(kFigureTrigger, l, false);
  for (int l : {kDefault, kCarBody, kCarWheels, kDeadLimbs}) m.setCollision(kFigureTrigger, l, true);

  // The older figures: their own parts are kept apart pair by pair; parts that flashed move to 9.
  m.setCollision(kFigures, kFigures, true);
}

}  // namespace um
