#pragma once
// The background sets of the game scenes (six, GameController.backgrounds picks one), built from
// the art kit's sets (content/art/Backgrounds.h) so that the runs and the art share one look: a
// sky card and sun that ride with the camera, and the set's strips as Paralax layers that drift
// against the camera's travel.
#include <vector>

#include "platform/core/Ref.h"

namespace um {

class SceneObject;
class Scene;

constexpr int kBackgroundSetCount = 6;

// Makes the sets as children of the camera, every one inactive.
std::vector<Ref<SceneObject>> addBackgroundSets(Scene& scene, SceneObject& camera);

}  // namespace um
