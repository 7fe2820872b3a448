#include "gameplay/CompleteMenu.h"

#include <string>

#include "gameplay/GameController.h"
#include "gameplay/RunLinks.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

namespace um {

namespace {
int countUp(float a, float b, float t) { return static_cast<int>(mathf::smoothStep(a, b, t)); }
}  // namespace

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
  links::setText(txt_dist, std::to_string(countUp(0, static_cast<float>(sc_dist), t)));
  links::setText(txt_dest, std::to_string(countUp(0, static_cast<float>(sc_dest), t)));
  links::setText(txt_speed, std::to_string(countUp(0, static_cast<float>(sc_speed), t)));
  links::setText(txt_score, std::to_string(countUp(0, static_cast<float>(score), t * 0.5f)));
  // The money text lags the count by one frame, as the figure is computed after it is shown.
  links::setText(txt_total_score, std::to_string(tmp_total_score) + "<color=lime> $</color>");
  links::setSliderValue(dist_slider, gc->dist_ui);
  tmp_total_score = countUp(static_cast<float>(gc->start_total_score), static_cast<float>(total_score), t / 3);
}

}  // namespace um
