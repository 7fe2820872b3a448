#include "content/ui/RunScreen.h"

#include "gameplay/GameController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace um {

SceneObject& buildRunScreen(Scene& scene, GameController& gc) {
  SceneObject& canvas = scene.createObject("RunCanvas");
  canvas.addComponent<ui::Canvas>();
  // Order is drawing order: the always-visible parts first, the panels over them.
  buildRunHud(canvas, gc);
  buildRunPanels(canvas, gc);
  if (gc.isRace) buildRaceScreen(canvas, gc);
  return canvas;
}

}  // namespace um
