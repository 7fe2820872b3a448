#include "content/scenes/GameScene.h"

#include "content/TemplateLibrary.h"
#include "content/art/CarArt.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/scenes/BackgroundObjects.h"
#include "content/scenes/RunEffects.h"
#include "content/scenes/RunSetup.h"
#include "content/ui/RunScreen.h"
#include "gameplay/Camera2DFollow.h"
#include "gameplay/CarsManager.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "services/LocalizationManager.h"

namespace um {

GameController& buildRunScene(Scene& scene, const RunVariant& variant) {
  Engine& engine = scene.engine();
  const TemplateLibrary* library = engine.service<TemplateLibrary>();

  // Words for the screen's labels, when the run is the first scene of the launch.
  if (!LocalizationManager::instance) scene.createObject("LocalizationManager").addComponent<LocalizationManager>();

  // The run controller comes first: the car manager and the car read it on their creation.
  auto& gc = scene.createObject("GameController").addComponent<GameController>();
  gc.isRace = variant.isRace;
  gc.isFreeRide = variant.isFreeRide || variant.isEditor;
  gc.isEditor = variant.isEditor;
  gc.isIntro = variant.isIntro;
  gc.sp_wheel = wheelSprites();
  if (const Template* blood = library ? library->find("blood") : nullptr) gc.blood = *blood;
  addRunCreatures(scene, gc);  // the zombie voices (and the same splash)
  gc.firework = fireworkTemplate();

  SceneObject& cam = scene.createObject("Main Camera");
  cam.tag = "MainCamera";
  // A portrait or 4:3 window sees more sky and ground rather than less road.
  cam.addComponent<Camera>().minAspect = 4.0f / 3.0f;
  // The nitro's blur: the car switches it on while nitro burns.
  cam.addComponent<MotionBlur>().amount = 0.7f;
  auto& follow = cam.addComponent<Camera2DFollow>();
  gc._cam_follow = &follow;
  gc._cam_shake = &follow;
  follow.shakeAmount = 1.1f;  // a blast shakes the picture hard enough to feel it
  gc.backgrounds = addBackgroundSets(scene, cam);

  buildRunScreen(scene, gc);

  // ---- Track: the car and the level, chosen from the store by CarsManager. ----
  if (variant.buildTrack) variant.buildTrack(scene, gc);
  if (library) {
    CarsManager& cm = addCarsAndLevels(scene, *library);
    if (variant.startPoint) cm.editorTerrainPoint = variant.startPoint;
  }
  return gc;
}

void registerGameScene(Engine& engine) {
  engine.registerScene(3, "Game", [](Scene& scene) { buildRunScene(scene, {}); });
  engine.registerScene(4, "Race", [](Scene& scene) { buildRunScene(scene, {.isRace = true}); });
  engine.registerScene(5, "FreeRide", [](Scene& scene) { buildRunScene(scene, {.isFreeRide = true}); });
}

}  // namespace um
