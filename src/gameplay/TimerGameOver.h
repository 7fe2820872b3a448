#pragma once
// TimerGameOver: a countdown on screen. Its timeline shows each of `digits` for `stepSeconds` of
// game time with a beep, then ends: the game-over countdown in GameOver (the run ends with result
// 2), the race start countdown (endsInStart) in IsStart. The timeline restarts whenever the object
// becomes active, so the run loop cancels a game-over countdown by hiding it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class AudioSource;
class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;
namespace ui {
class Text;
}

class TimerGameOver : public Component {
 public:
  Ref<ui::Text> txt;
  Ref<AudioSource> _audio;  // its own audio source; none: silent

  // The timeline, set by the scene.
  std::vector<std::string> digits{"3", "2", "1"};
  float stepSeconds = 1;
  bool endsInStart = false;
  AudioClipRef beep;  // the countdown's beep

  void TimerText(const std::string& str = {});
  void PlaySndBeep(const AudioClipRef& snd);
  void GameOver();
  void IsStart();

  void awake() override;
  void onEnable() override;

 private:
  Task timeline();
};

}  // namespace um
