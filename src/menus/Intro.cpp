#include "menus/Intro.h"

#include "gameplay/Camera2DFollow.h"
#include "gameplay/DestroyOut.h"
#include "gameplay/GameController.h"
#include "gameplay/carController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"

namespace um {

namespace {
void show(const Ref<SceneObject>& o, bool on) {
  if (o) o->setActive(on);
}
carController* playerCar(GameController& gc) {
  return gc._car ? gc._car->getComponent<carController>() : nullptr;
}
// The zombie a collider belongs to: the "Zombie" tag sits on the root of the figure.
SceneObject* zombieOf(Collider2D& c) {
  for (SceneObject* o = &c.gameObject(); o; o = o->parent())
    if (o->tag == "Zombie") return o;
  return nullptr;
}
}  // namespace

void Intro::start() {
  _gc = GameController::instance;
  if (!_gc) return;
  days = _gc->days;
  if (days < 1) {
    if (_gc->_cam_follow) _gc->_cam_follow->target = target_cam;
    startSequence(Fade());
    for (DestroyOut* d : scene().findObjectsOfType<DestroyOut>()) d->setEnabled(false);
    if (SceneObject* cam = engine().findWithTag("MainCamera"))
      if (auto* box = cam->getComponent<BoxCollider2D>()) box->setEnabled(false);
    if (carController* car = playerCar(*_gc)) car->setEnabled(false);
    return;
  }
  isStart = true;
  show(panel_intro, false);
  show(panel_controller, true);
  show(cut_scene, false);
}

void Intro::update() {
  // The car stands still on purpose while the dead approach: that is no reason for the game-over
  // countdown, which would otherwise end the intro before it has begun.
  if (!isStart && _gc) _gc->timer_game_over = 0;
}

Task Intro::Fade() {
  for (size_t i = 0; i < txt_intro.size(); ++i) {
    if (i > 0) {
      co_await WaitSeconds{kCaptionSeconds};
      show(txt_intro[i - 1], false);
    }
    show(txt_intro[i], true);  // the last caption stays
  }
}

void Intro::onTriggerEnter2D(Collider2D& other) {
  if (isStart) return;
  if (SceneObject* zombie = zombieOf(other)) handOver(*zombie);
}

void Intro::handOver(SceneObject& zombie) {
  isStart = true;
  if (!_gc) return;
  carController* car = playerCar(*_gc);
  if (_gc->_cam_follow && _gc->_car) _gc->_cam_follow->target = _gc->_car;
  show(panel_intro, false);
  show(panel_controller, true);
  show(cut_scene, false);
  _gc->timer_game_over = 0;
  if (car) {
    show(car->player, true);
    car->setEnabled(true);
  }
  destroy(zombie);
}

}  // namespace um
