#pragma once
// SoundManager: the scene's table of zombie voices. A zombie killed by the car or the gun plays one,
// chosen uniformly. The newest manager replaces the older one in `instance`.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace um {

class SoundManager : public Component {
 public:
  static inline Ref<SoundManager> instance;
  std::vector<AudioClipRef> audio_voice;

  void awake() override { instance = this; }
};

}  // namespace um
