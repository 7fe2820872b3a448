#pragma once
// The physics layers of the creatures and props. 8 and 9 (the car) and 12 (the ground) belong to
// the car and track; the rest are set here and in the collision matrix.
namespace um::layers {

constexpr int kDefault = 0;         // crates, explosive boxes, bricks, burnable props
constexpr int kFigureTrigger = 7;   // the older figures' root trigger: feels the car and props, not the ground
constexpr int kCarBody = 8;
constexpr int kCarWheels = 9;       // also the older figures' parts after their first hurt flash
constexpr int kZombie = 10;         // a living zombie's capsule, and the dangling limbs of hanging ones
constexpr int kDeadLimbs = 11;      // limbs of dead zombies, hats, debris
constexpr int kGround = 12;
constexpr int kLivingLimbs = 13;    // animated limbs of walking zombies: they touch nothing
constexpr int kEffects = 14;        // gun reach, blast radius, fire: the older figures' trigger ignores it
constexpr int kFigures = 15;        // the older ragdoll figures

}  // namespace um::layers
