#pragma once
// CarsManager: decides from the stored progress which car to create and which level to place, lines
// up the race opponents and keeps the race progression keys. One per game scene; it runs after
// GameController's creation and writes the chosen car into it.
#include <functional>
#include <optional>
#include <vector>

#include "gameplay/StoreKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace um {

class CarsManager : public Component {
 public:
  // The opponents of one race, as indices into AI_Cars, in starting order.
  struct ItemToDrop {
    std::vector<int> RaceLevels;
  };

  bool isRace = false;
  std::vector<Template> cars;
  Ref<SceneObject> car;
  int _cur_car = 0;
  std::vector<Template> levels;  // race levels
  Ref<SceneObject> level;
  int free_level = 0;
  bool isFreeRide = false;
  bool isEditor = false;
  int cur_race = 0;
  int open_car = 0;
  int open_race_levels = 0;
  std::vector<Template> AI_Cars;
  std::vector<ItemToDrop> LevelsArray;
  // Where the car templates stand at the start of every level (their own position).
  Vec3 carStart{0, 1.2f, 0};
  // The custom-level scene's terrain: the world position of its spline point 2 (set by the scene
  // that builds the custom track before this manager's creation).
  std::function<std::optional<Vec3>()> editorTerrainPoint;

  void CompleteRace();
  void NextLevel();
  void CreateLevel();
  void AddCar();
  void AddCarInEditor(float pos_x, float pos_y, float pos_z);
  void CreateAICars();

  void awake() override;

 private:
  int readIndex(const IntKey& key, int fallback, int count) const;
};

}  // namespace um
