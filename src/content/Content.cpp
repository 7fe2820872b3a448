/*
 * Fills the template library and registers the scenes in one pass. The library is published and
 * the collision matrix set before any template or scene is added.
 */
#include "content/Content.h"

#include "content/CollisionMatrix.h"
#include "content/TemplateLibrary.h"
#include "content/art/SceneryArt.h"
#include "content/cars/CarTemplates.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/levels/Levels.h"
#include "content/scenes/CustomLevelScene.h"
#include "content/scenes/EditorScene.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/GarageScene.h"
#include "content/scenes/IntroScene.h"
#include "content/scenes/MenuScenes.h"
#include "platform/core/Engine.h"

namespace um {

void registerContent(Engine& engine, TemplateLibrary& library) {
  // Only the address is handed over, so the library must outlive its use by the engine.
  engine.provide<TemplateLibrary>(&library);
  // Each part of the game adds its templates and scenes here, in build-index order.
  applyCollisionMatrix(engine);
  addCarTemplates(library);
  addSceneryTemplates(library);
  addCreatureTemplates(library);
  addLevelTemplates(library);
  // A new scene goes where its build index puts it.
  registerMenuScenes(engine);
  registerGarageScene(engine);
  registerGameScene(engine);
  registerCustomLevelScene(engine);
  registerEditorScene(engine);
  registerIntroScene(engine);
}

}  // namespace um
