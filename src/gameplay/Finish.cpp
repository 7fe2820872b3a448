#include "gameplay/Finish.h"

#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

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
  // Race mode's standings (Race::FinishCar) join here when race mode is built; until then a
  // crossing only stops the car's clock.
  car->CalculateTime();
}

}  // namespace um
