/*
 * Copies the GameController's counters and the car's position into plain values, so a report does
 * not depend on the scene afterwards.
 */
#include "gameplay/RunSummary.h"

#include "gameplay/CarsManager.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace um {

std::optional<RunSummary> RunSummary::current() {
  const GameController* gc = GameController::instance.get();
  if (!gc) return std::nullopt;
  RunSummary s;
  s.variant = gc->variantName();
  s.result = gc->result();
  s.isFinish = gc->isFinish;
  s.score = gc->score;
  s.sc_dist = gc->sc_dist;
  s.sc_dest = gc->sc_dest;
  s.sc_speed = gc->sc_speed;
  s.total_score = gc->total_score;
  s.gaz = gc->gaz;
  s.nitro = gc->nitro;
  s.ammo = gc->ammo;
  s.killed_zombies = gc->killed_zombies;
  s.cur_car = gc->cur_car;
  // Without a car object the position stays 0, 0, while the speed still comes from the controller.
  if (const SceneObject* car = gc->_car.get()) {
    Vec3 p = car->transform().position();
    s.carX = p.x;
    s.carY = p.y;
  }
  s.carSpeed = gc->speed;
  // An editor run leaves free_level empty even when isFreeRide is set, though level below still
  // takes the track number then.
  if (gc->isFreeRide && !gc->isEditor) s.free_level = gc->free_level;
  if (gc->isRace) {
    if (const CarsManager* cm = gc->engine().findObjectOfType<CarsManager>()) s.level = cm->cur_race;
  } else {
    s.level = gc->isFreeRide ? gc->free_level : gc->cur_car;
  }
  return s;
}

}  // namespace um
