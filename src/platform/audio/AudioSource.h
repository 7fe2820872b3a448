#pragma once
// AudioSource: plays clips on its object through a mixer group ("Sfx" or "Music"). play() plays
// `clip` from the start (looping if `loop`); playOneShot() adds a clip over whatever plays; both
// count as playing until they end. Volume, pitch and mute apply at once to everything it plays.
// Without an AudioSystem (or without a sound device) it stays silent but keeps time, so
// isPlaying() still ends with the clip.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace um {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  std::string outputGroup = "Sfx";
  int priority = 128;

  void play();
  void playOneShot(AudioClipRef oneShot, float volumeScale = 1);
  void stop();  // stops play() and the one-shots
  bool isPlaying() const;
  float time() const;  // seconds into the clip started by play()

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioSystem* system() const;
};

}  // namespace um
