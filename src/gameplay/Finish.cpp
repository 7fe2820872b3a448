/*
 * Hands its object to the run controller, then in a race passes Player-tagged cars to Race by
 * number and has them calculate their time.
 */
#include "gameplay/Finish.h"

#include "gameplay/GameController.h"
#include "gameplay/Race.h"
#include "gameplay/carController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace um {

void Finish::awake() {
  if (GameController* gc = GameController::instance.get()) {
    isRace = gc->isRace;
    // Set in awake because GameController::start reads the flag's x from it.
    gc->_finish = &gameObject();
  }
}

void Finish::onTriggerEnter2D(Collider2D& other) {
  if (!isRace) return;
  SceneObject& obj = other.gameObject();
  if (!obj.compareTag("Player")) return;
  auto* car = obj.getComponent<carController>();
  if (!car) return;
  // A car's time and place are those of its first crossing.
  if (Race* race = Race::instance.get()) {
    // Has to come before FinishCar, which would otherwise run again on re-entry.
    if (race->hasFinished(car->number_car_race)) return;
    race->FinishCar(car->number_car_race);
  }
  car->CalculateTime();
}

}  // namespace um
