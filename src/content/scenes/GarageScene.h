#pragma once
// The garage (build index 2, "Garage"): the money and the day, the car carousel over the real car
// art with rolling wheels, the five upgrade buttons with their confirmation and the no-money
// panel, the story start control and the mode controls, all wired into the garage's components.
namespace um {

class Engine;
class Scene;

void buildGarageScene(Scene& scene);
void registerGarageScene(Engine& engine);

}  // namespace um
