#pragma once
// RunSummary: the state of the current run as the headless summary reports it ("run" section).
#include <optional>
#include <string>

namespace um {

struct RunSummary {
  std::string variant;        // story, race, freeride, editor, intro
  std::optional<int> result;  // the code passed to the run's end
  bool isFinish = false;
  int score = 0, sc_dist = 0, sc_dest = 0, sc_speed = 0, total_score = 0;
  float gaz = 0, nitro = 0;
  int ammo = 0, killed_zombies = 0, cur_car = 0;
  float carX = 0, carY = 0, carSpeed = 0;
  std::optional<int> free_level;  // the track of a free ride
  // The level driven: a story run's is its car's own, a free ride's the chosen track, a race's the
  // race's index (the car says nothing of which race it was).
  int level = 0;

  // The run of the active game scene; none outside game scenes.
  static std::optional<RunSummary> current();
};

}  // namespace um
