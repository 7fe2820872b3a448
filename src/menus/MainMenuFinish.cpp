/*
 * Swaps car and track for new instances of their templates; cur_car and cur_level then refer to
 * the new copies, which the next trigger destroys in turn.
 */
#include "menus/MainMenuFinish.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"

namespace um {

void MainMenuFinish::CreateLevel() {
  if (cur_car) destroy(*cur_car);
  if (car) cur_car = &scene().instantiate(car);
  if (cur_level) destroy(*cur_level);
  if (level) cur_level = &scene().instantiate(level);
  ++restarts_;
}

void MainMenuFinish::onTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().layer == kDemoCarLayer) CreateLevel();
}

}  // namespace um
