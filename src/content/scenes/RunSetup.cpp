#include "content/scenes/RunSetup.h"

#include "content/TemplateLibrary.h"
#include "content/cars/CarTemplates.h"
#include "content/levels/Levels.h"
#include "gameplay/CarsManager.h"
#include "gameplay/LevelsManager.h"
#include "platform/core/Scene.h"

namespace um {

CarsManager& addCarsAndLevels(Scene& scene, const TemplateLibrary& library) {
  // The level list lives across scene loads; the first game scene of a launch makes it.
  if (!LevelsManager::instance) {
    SceneObject& lm = scene.createObject("LevelsManager");
    lm.addComponent<LevelsManager>().levels = levelsManagerLevels(library);
  }
  SceneObject& o = scene.createObject("CarsManager");
  auto& cm = o.addComponent<CarsManager>();
  cm.cars = carTemplates(library, false);
  cm.AI_Cars = carTemplates(library, true);
  cm.levels = raceLevels(library);
  // A free ride with no track chosen (a cleared store, a script) drives the first free-ride track.
  cm.free_level = kStoryLevelCount;
  // Opponents per race, by car index, in starting order. The monster truck stays out: its tall wheels
  // turn the opponents' motor into 40 m/s, and at that speed it somersaulted over the derby's hills.
  cm.LevelsArray = {{{1, 2}}, {{3, 4, 2}}, {{4, 6, 7}}};
  return cm;
}

}  // namespace um
