#pragma once
// Finish: the finish flag. It registers itself with the run controller on creation; in race mode it
// reports every car that crosses it to the race standings and stops that car's clock. Outside race
// mode the player's car ends the run from its own side.
#include "platform/core/Component.h"

namespace um {

class Finish : public Component {
 public:
  bool isRace = false;  // copied from GameController on creation

  void awake() override;
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace um
