#pragma once
// The run controller's blood splash, made at a point and removed after a second. Callers test o_blood.
#include "platform/core/Math.h"

namespace um {

class Scene;
class GameController;

// Returns false (and makes nothing) when the controller has no blood template.
bool spawnBloodSplash(Scene& scene, GameController& gc, Vec3 position, float rotation);

}  // namespace um
