#include "gameplay/Finish.h"

#include "gameplay/GameController.h"
#include "platform/core/SceneObject.h"

#if __has_include("platform/physics/Collider2D.h") && __has_include("gameplay/Race.h") && \
    __has_include("gameplay/carController.h")
#define UM_HAS_RACE 1
#include "gameplay/Race.h"
#include "gameplay/carController.h"
#include "platform/physics/Collider2D.h"
#endif

namespace um {

void Finish::awake() {
  if (GameController* gc = GameController::instance.get()) {
    isRace = gc->isRace;
    gc->_finish = &gameObject();
  }
}

void Finish::onTriggerEnter2D(Collider2D& other) {
#ifdef UM_HAS_RACE
  if (!isRace) return;
  SceneObject& obj = other.gameObject();
  if (!obj.compareTag("Player")) return;
  auto* car = obj.getComponent<carController>();
  if (!car) return;
  if (Race::instance) Race::instance->FinishCar(car->number_car_race);
  car->CalculateTime();
#else
  (void)other;
#endif
}

}  // namespace um
