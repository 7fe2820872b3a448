#include "gameplay/TimerGameOver.h"

#include "gameplay/GameController.h"
#include "gameplay/RunLinks.h"
#include "platform/core/SceneObject.h"

namespace um {

void TimerGameOver::awake() {
  if (!_audio) _audio = links::ownAudioSource(gameObject());
}

void TimerGameOver::onEnable() { startSequence(timeline()); }

Task TimerGameOver::timeline() {
  for (const std::string& d : digits) {
    TimerText(d);
    PlaySndBeep(beep);
    co_await WaitSeconds(stepSeconds);
  }
  if (endsInStart)
    IsStart();
  else
    GameOver();
}

void TimerGameOver::TimerText(const std::string& str) { links::setText(txt, str); }

void TimerGameOver::PlaySndBeep(const AudioClip* snd) { links::playOnce(_audio, snd); }

void TimerGameOver::GameOver() {
  gameObject().setActive(false);
  if (GameController::instance) GameController::instance->Finish(2);
}

void TimerGameOver::IsStart() {
  if (GameController::instance) GameController::instance->IsStart();
  gameObject().setActive(false);
}

}  // namespace um
