/*
 * Runs a countdown as a sequence started on each activation, then reports the end to
 * GameController and hides its own object. Text, sound and controller are each optional: a missing
 * one is skipped.
 */
#include "gameplay/TimerGameOver.h"

#include "gameplay/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace um {

void TimerGameOver::awake() {
  if (!_audio) _audio = getComponent<AudioSource>();
}

void TimerGameOver::onEnable() { startSequence(timeline()); }

Task TimerGameOver::timeline() {
  // With the default digits and step, beeps fall at 0, 1 and 2 seconds and the end at 3.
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

void TimerGameOver::TimerText(const std::string& str) {
  if (txt) txt->text = str;
}

void TimerGameOver::PlaySndBeep(const AudioClipRef& snd) {
  if (_audio && snd) _audio->playOneShot(snd);
}

void TimerGameOver::GameOver() {
  gameObject().setActive(false);
  if (GameController::instance) GameController::instance->Finish(2);
}

void TimerGameOver::IsStart() {
  if (GameController::instance) GameController::instance->IsStart();
  gameObject().setActive(false);
}

}  // namespace um
