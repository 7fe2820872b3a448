#pragma once
// The game scenes. buildRunScene makes one run: the run controller with the variant's flags, the
// camera with its follower and the background sets, the run's screen, and the car and level.
// The story scene "Game" (build index 3) is the variant without flags; "Race" (4) and "FreeRide" (5)
// set their flag.
#include <functional>
#include <optional>

#include "platform/core/Math.h"

namespace um {

class Engine;
class Scene;
class GameController;

struct RunVariant {
  bool isRace = false;
  bool isFreeRide = false;
  bool isEditor = false;  // the custom-level scene also sets isFreeRide
  bool isIntro = false;
  // A track of the scene's own, made before the car manager (which reads its start point).
  std::function<void(Scene&, GameController&)> buildTrack;
  std::function<std::optional<Vec3>()> startPoint;
};

GameController& buildRunScene(Scene& scene, const RunVariant& variant);

void registerGameScene(Engine& engine);

}  // namespace um
