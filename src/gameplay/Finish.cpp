#include "gameplay/Finish.h"

#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

// The race standings come with race mode; until they are part of the build a crossing only stops
// the car's clock.
#if __has_include("gameplay/Race.h")
#include "gameplay/Race.h"
#define UM_HAS_RACE_STANDINGS 1
#endif

namespace um {

void Finish::awake() {
  if (GameController* gc = GameController::instance.get()) {
    isRace = gc->isRace;
    gc->_finish = &gameObject();
  }
}

void Finish::onTriggerEnter2D(Collider2D& other) {
  if (!isRace) return;
  SceneObject& obj = other.gameObject();
  if (!obj.compareTag("Player")) return;
  auto* car = obj.getComponent<carController>();
  if (!car) return;
#ifdef UM_HAS_RACE_STANDINGS
  if (Race::instance) Race::instance->FinishCar(car->number_car_race);
#endif
  car->CalculateTime();
}

}  // namespace um
