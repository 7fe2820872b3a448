#pragma once
// The game's layers and which of them collide: 8 the car's chassis, 9 its wheels, 12 the ground.
#include "platform/physics/CollisionMatrix.h"

namespace um {

class Engine;

namespace layers {
inline constexpr int Car = 8;
inline constexpr int CarWheels = 9;
inline constexpr int DeadLimbs = 11;
inline constexpr int Ground = 12;
}  // namespace layers

CollisionMatrix gameCollisionMatrix();
// Sets the matrix on the engine's physics world.
void applyCollisionMatrix(Engine& engine);

}  // namespace um
