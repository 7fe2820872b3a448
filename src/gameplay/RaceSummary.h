#pragma once
// RaceSummary: the standings of the current race as the headless summary reports them ("race"
// section): the player's place once crossed, every car that has crossed, in order, and where each
// car is now (so a script sees a car that stalls or lies on its roof).
#include <optional>
#include <vector>

namespace um {

struct RaceSummary {
  struct Finished {
    int number = 0;     // race number: 1 the player, 2 and up the opponents
    double time = 0;    // seconds from the car's start to its crossing
  };
  struct Car {
    int number = 0;
    int num_car = 0;     // the car's index, 0 to 8
    float x = 0, y = 0;  // chassis position, world units
    float angle = 0;     // chassis rotation, degrees counter-clockwise, -180 to 180 (about 180 on its roof)
  };
  std::optional<int> place;  // 1-based; none while the player races on
  std::vector<Finished> finished;
  std::vector<Car> cars;  // by race number

  // The race of the active scene; none outside a race.
  static std::optional<RaceSummary> current();
};

}  // namespace um
