#pragma once
// Which of the creatures' and props' layers collide with which (see CreatureLayers.h).
namespace um {

class CollisionMatrix;

void setCreatureCollisions(CollisionMatrix& m);

}  // namespace um
