#pragma once
// The scenes in front of the runs: the loading screen (build index 0, "Loading"), which shows the
// game's name, a tip and a progress bar and then opens the title menu, and the title menu (build
// index 1, "Title") with its mode controls, the settings toggles and the locked-mode panels.
namespace um {

class Engine;
class Scene;

void buildLoadingScene(Scene& scene);
void buildTitleScene(Scene& scene);
void registerMenuScenes(Engine& engine);

}  // namespace um
