#include "gameplay/RaceSummary.h"

#include "gameplay/Race.h"
#include "gameplay/carController.h"

namespace um {

std::optional<RaceSummary> RaceSummary::current() {
  const Race* race = Race::instance.get();
  if (!race) return std::nullopt;
  RaceSummary s;
  if (race->playerIsFinish) s.place = race->pos_player_finish;
  for (int number : race->record) {
    if (number == 0) break;
    Finished f;
    f.number = number;
    if (const carController* c = race->carNumbered(number)) f.time = static_cast<double>(c->curDate.count()) / 1000.0;
    s.finished.push_back(f);
  }
  return s;
}

}  // namespace um
