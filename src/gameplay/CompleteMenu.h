#pragma once
// CompleteMenu: the end screen inside the run's score panel. Each time it is shown it counts up:
// the three score parts in one second, the score in two, the money from its value at the start of
// the run to the new total in three, along smooth-step curves.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

namespace ui {
class Text;
class Slider;
}  // namespace ui

class CompleteMenu : public Component {
 public:
  // Copies of the run's values, taken each frame.
  int score = 0;
  int total_score = 0;
  int sc_dist = 0;
  int sc_dest = 0;
  int sc_speed = 0;
  int tmp_total_score = 0;  // the money figure being counted up

  Ref<ui::Text> txt_dist;
  Ref<ui::Text> txt_dest;
  Ref<ui::Text> txt_speed;
  Ref<ui::Text> txt_score;
  Ref<ui::Text> txt_total_score;
  // Optional: the best speed in the dial's own form (":31"), beside its points, so the two agree.
  Ref<ui::Text> txt_best_speed;
  // The best speed of the run in whole units, from its points (speed x (car + 1) x multiplier).
  static int bestSpeedUnits(int sc_speed, int cur_car, int score_multiply);
  Ref<ui::Slider> dist_slider;
  float startTime = 0;

  void onEnable() override;
  void update() override;
};

}  // namespace um
