#include "menus/TutorialPanel.h"

#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace um {

void TutorialPanel::onEnable() {
  mutableTime().timeScale = 0;
  // A run sets its time scale each frame from its pause flag.
  if (GameController* gc = GameController::instance.get()) gc->PauseGame(true);
}

void TutorialPanel::update() {
  if (auto* input = engine().system<Input>(); input && input->getKeyDown(Key::Space)) CloseTutorial();
}

void TutorialPanel::CloseTutorial() {
  mutableTime().timeScale = 1;
  if (GameController* gc = GameController::instance.get()) gc->PauseGame(false);
  gameObject().setActive(false);
  if (onClose) onClose();
}

}  // namespace um
