#include "gameplay/CompleteMenu.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "gameplay/GameController.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace um {

namespace {
// In doubles: money near the int limit does not fit a float exactly, and a float just past the
// limit would not convert back to an int.
int countUp(double a, double b, float t) {
  double u = mathf::clamp01(t);
  double v = a + (b - a) * (u * u * (3 - 2 * u));
  return static_cast<int>(std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

void show(const Ref<ui::Text>& text, const std::string& s) {
  if (text) text->text = s;
}
}  // namespace

int CompleteMenu::bestSpeedUnits(int points, int car, int multiply) {
  // points = trunc(speed x (car + 1)) x multiply, so whole division gives the speed's whole units.
  const int per = (car < 0 ? 0 : car) + 1;
  if (multiply <= 0 || points <= 0) return 0;
  return points / multiply / per;
}

void CompleteMenu::onEnable() { startTime = time().time(); }

void CompleteMenu::update() {
  GameController* gc = GameController::instance.get();
  if (!gc) return;
  float t = time().time() - startTime;
  sc_dist = gc->sc_dist;
  sc_dest = gc->sc_dest;
  sc_speed = gc->sc_speed;
  score = gc->score;
  total_score = gc->total_score;
  show(txt_dist, ui::formatInt(countUp(0, sc_dist, t)));
  show(txt_dest, ui::formatInt(countUp(0, sc_dest, t)));
  show(txt_speed, ui::formatInt(countUp(0, sc_speed, t)));
  show(txt_score, ui::formatInt(countUp(0, score, t * 0.5f)));
  show(txt_best_speed, GameController::speedReadout(static_cast<float>(bestSpeedUnits(sc_speed, gc->cur_car, gc->score_multiply))));
  // The money text lags the count by one frame, as the figure is computed after it is shown.
  show(txt_total_score, ui::formatInt(tmp_total_score) + "<color=lime> $</color>");
  if (dist_slider) dist_slider->setValue(gc->dist_ui);
  tmp_total_score = countUp(gc->start_total_score, total_score, t / 3);
}

}  // namespace um
