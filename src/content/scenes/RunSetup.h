#pragma once
// What the game scenes' builders call to put the car and the level into a run:
//   addCarsAndLevels  the LevelsManager (once per launch) and the scene's CarsManager, filled with
//                     the car, opponent and level templates. Call it after the GameController's
//                     object has been made: the manager's creation reads the controller's flags.
//   addBackgroundSets the six background sets for GameController.backgrounds (content/art).
//   wheelSprites      the wheel pictures by wheel level, for GameController.sp_wheel (content/art).
#include "content/scenes/BackgroundObjects.h"
#include "content/art/CarArt.h"

namespace um {

class Scene;
class SceneObject;
class TemplateLibrary;
class CarsManager;

CarsManager& addCarsAndLevels(Scene& scene, const TemplateLibrary& library);

}  // namespace um
