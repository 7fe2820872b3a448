#include "gameplay/GameController.h"

namespace um {

Ref<GameController> GameController::instance;

void GameController::Gaz() {}
void GameController::Nitro() {}
void GameController::Ammo() {
  if (ammo >= 1) ammo -= 1;
}
void GameController::PauseGame(bool _bool) { isPause = _bool; }
void GameController::KillZombie() { killed_zombies += 1; }
void GameController::ScoreUpDest() {
  if (!isFinish) sc_dest += score_multiply * (cur_car + 1);
}
void GameController::CamShake() {}
void GameController::PlayVibrate() {}
void GameController::StartSlowMo() {}
void GameController::CreateFirework() {}
void GameController::IsStart() { isStart = true; }
void GameController::SaveTutNitro() {}
void GameController::ChangeScene(int) {}
void GameController::Restart_game() {}
void GameController::To_main_menu() {}
void GameController::Finish(int) {}

void GameController::awake() { instance = this; }
void GameController::start() {}
void GameController::update() {}
void GameController::onDestroy() {
  if (instance == this) instance.reset();
}
Task GameController::slowMoSequence() { co_return; }

}  // namespace um
