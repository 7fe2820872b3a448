#include "creatures/LingeringSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace um {

void LingeringSound::awake() {
  gameObject().setParent(nullptr);
  source_ = getComponent<AudioSource>();
  if (!source_) destroy(gameObject());
}

void LingeringSound::update() {
  // The source starts on its own as it wakes; once it has fallen silent the object goes.
  if (!source_ || !source_->isPlaying()) destroy(gameObject());
}

}  // namespace um
