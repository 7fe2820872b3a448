/*
 * Hands each call to the engine's AudioSystem, which owns the voices; the component holds only
 * settings, and without a system isPlaying() is false and time() is 0.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace um {

AudioSystem* AudioSource::system() const { return engine().system<AudioSystem>(); }

void AudioSource::play() {
  AudioSystem* s = system();
  if (!s || !isActiveAndEnabled()) return;
  // Ends only the voice of an earlier play(), so one-shots go on; this happens even when no clip
  // is set.
  s->stop(*this, false);
  if (clip) s->start(*this, clip, 1, false);
}

void AudioSource::playOneShot(AudioClipRef oneShot, float volumeScale) {
  AudioSystem* s = system();
  if (!s || !oneShot || !isActiveAndEnabled()) return;
  s->start(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::stop() {
  if (AudioSystem* s = system()) s->stop(*this, true);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = system();
  return s && s->isPlaying(*this);
}

float AudioSource::time() const {
  AudioSystem* s = system();
  return s ? s->playTime(*this) : 0;
}

void AudioSource::onEnable() {
  // Enabling the component again starts the clip from its beginning.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

}  // namespace um
