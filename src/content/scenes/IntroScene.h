#pragma once
// The first-day intro run, build index 8 "Intro": the first story track with fixed upgrades, a
// short cut-scene of the dead coming down the road with three captions, then the player drives.
namespace um {

class Engine;
class Scene;

void buildIntroScene(Scene& scene);
void registerIntroScene(Engine& engine);

}  // namespace um
