#pragma once
// RaceSummary: the standings of the current race as the headless summary reports them ("race"
// section): the player's place once crossed, and every car that has crossed, in order.
#include <optional>
#include <vector>

namespace um {

struct RaceSummary {
  struct Finished {
    int number = 0;     // race number: 1 the player, 2 and up the opponents
    double time = 0;    // seconds from the car's start to its crossing
  };
  std::optional<int> place;  // 1-based; none while the player races on
  std::vector<Finished> finished;

  // The race of the active scene; none outside a race.
  static std::optional<RaceSummary> current();
};

}  // namespace um
