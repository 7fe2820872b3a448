#pragma once
// LingeringSound: a sound that outlasts the effect that released it. When its object first wakes it
// leaves its parent (which may be gone in a second, as a blast's area is) and plays its audio source
// to the end, then removes itself: a long boom is not cut off with the fireball.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class AudioSource;

class LingeringSound : public Component {
 public:
  void awake() override;
  void update() override;

 private:
  Ref<AudioSource> source_;
};

}  // namespace um
