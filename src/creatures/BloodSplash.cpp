/*
 * Copies the controller's blood template into the scene and schedules that copy's removal at once,
 * so callers have nothing to clean up.
 */
#include "creatures/BloodSplash.h"

#include "gameplay/GameController.h"
#include "platform/core/Scene.h"

namespace um {

bool spawnBloodSplash(Scene& scene, GameController& gc, Vec3 position, float rotation) {
  if (!gc.blood) return false;
  SceneObject& splash = scene.instantiate(gc.blood, position, rotation);
  scene.destroy(splash, 1.0f);
  return true;
}

}  // namespace um
