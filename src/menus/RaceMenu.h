#pragma once
// RaceMenu: the garage's race panel. One button per race level, numbered from 1; only the unlocked
// ones respond. A tap stores the chosen race and loads the race scene.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

namespace ui {
class Button;
}

class RaceMenu : public Component {
 public:
  std::vector<Ref<ui::Button>> buttons;  // one per race level, in order
  int open_race_levels = 0;              // index of the highest unlocked race level

  // Bound to race button _int: stores it as the race to play and loads the race scene.
  void StartRace(int _int);

  void start() override;
};

}  // namespace um
