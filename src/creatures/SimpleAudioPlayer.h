#pragma once
// SimpleAudioPlayer: the background music. Entry 0 of audioClips is the menu track (scenes 1 and 2),
// entries 1.. are the play tracks; scene 7 is silent and scene 0 plays what it was given. A track that
// ends is followed by the next one chosen for the running scene. The object is expected to survive
// scene loads (the scene that makes it marks it so).
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace um {

class AudioSource;

class SimpleAudioPlayer : public Component {
 public:
  Ref<AudioSource> audioSource;
  std::vector<AudioClipRef> audioClips;
  int _cur_scene = 0;

  void start() override;
  void update() override;
  // After a scene with build index `level` has been loaded (the update notices a load by itself).
  void OnLevelWasLoaded(int level);

  // What the music does.
  enum class Music { Nothing, Menu, RandomPlay, Stop };
  // On a frame of scene `scene`, when the source is idle.
  static Music onIdleFrame(int scene);
  // After a load from scene `from` to scene `to`: Nothing keeps the track playing; otherwise the source
  // is stopped first, then Menu / RandomPlay start a track and Stop leaves silence.
  static Music onLoad(int from, int to);

 private:
  void play(Music m);
  int seenLoads_ = -1;
  bool warned_ = false;
};

}  // namespace um
