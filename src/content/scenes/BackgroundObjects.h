#pragma once
// The background sets of the game scenes (at least six, GameController.backgrounds picks one): a sky
// that rides with the camera and three Paralax layers of hills, mountains, mesas or a skyline that
// drift against the camera's travel.
#include <vector>

#include "platform/core/Ref.h"

namespace um {

class SceneObject;
class Scene;

constexpr int kBackgroundSetCount = 6;

// Makes the sets as children of the camera, every one inactive.
std::vector<Ref<SceneObject>> addBackgroundSets(Scene& scene, SceneObject& camera);

}  // namespace um
