#pragma once
// The run's screen, one canvas over the world: the dashboard (speedometer, fuel and nitro gauges,
// low-fuel lamp, speed read-out), the progress bar with the car's and the best position's markers,
// the ammunition counter, the four driving buttons, the pause control, and the panels that come and
// go: pause, game-over countdown, slow motion, nitro tutorial, the end screen with its three unlock
// panels, the rating prompt. Every part is wired into the run controller's fields.
namespace um {

class Scene;
class SceneObject;
class GameController;

SceneObject& buildRunScreen(Scene& scene, GameController& gc);

// The two halves, in RunHud.cpp and RunPanels.cpp.
void buildRunHud(SceneObject& canvas, GameController& gc);
void buildRunPanels(SceneObject& canvas, GameController& gc);
// A race's own parts (RaceScreen.cpp): a marker per car on the progress bar and the finish panel.
void buildRaceScreen(SceneObject& canvas, GameController& gc);

// What the panels' "Garage" controls do.
void toGarage(GameController& gc);

}  // namespace um
