/*
 * Copies the live Race into plain values, so the result does not change as the race goes on.
 */
#include "gameplay/RaceSummary.h"

#include <cmath>

#include "gameplay/Race.h"
#include "gameplay/carController.h"
#include "platform/core/SceneObject.h"

namespace um {

std::optional<RaceSummary> RaceSummary::current() {
  const Race* race = Race::instance.get();
  if (!race) return std::nullopt;
  RaceSummary s;
  if (race->playerIsFinish) s.place = race->pos_player_finish;
  for (int number : race->record) {
    // Places fill from the front, so the first open one ends the list of finishers.
    if (number == 0) break;
    Finished f;
    f.number = number;
    if (const carController* c = race->carNumbered(number)) f.time = static_cast<double>(c->curDate.count()) / 1000.0;
    s.finished.push_back(f);
  }
  for (int number = 1; number <= race->count_car; ++number) {
    const carController* c = race->carNumbered(number);
    if (!c) continue;
    const Transform& t = c->gameObject().transform();
    // remainder() folds accumulated turns into half a turn either way: 350 degrees becomes -10,
    // and 730 becomes 10.
    s.cars.push_back({number, c->num_car, t.position().x, t.position().y,
                      std::remainder(t.rotation(), 360.0f)});
  }
  return s;
}

}  // namespace um
