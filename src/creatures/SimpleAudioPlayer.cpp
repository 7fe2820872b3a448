/*
 * Chooses background music by scene index. update looks for a new load first and then for an idle
 * source; the two static functions turn those events into a Music value, and play carries it out.
 * Stop matches no branch in play, so the stopped source stays silent.
 */
#include "creatures/SimpleAudioPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace um {

SimpleAudioPlayer::Music SimpleAudioPlayer::onIdleFrame(int scene) {
  if (scene == 0 || scene == 7) return Music::Nothing;
  if (scene == 1 || scene == 2) return Music::Menu;
  return Music::RandomPlay;
}

SimpleAudioPlayer::Music SimpleAudioPlayer::onLoad(int from, int to) {
  // Moving between the two menu scenes leaves the menu track running without a restart.
  if ((from == 1 && to == 2) || (from == 2 && to == 1)) return Music::Nothing;
  if (to == 1 || to == 2) return Music::Menu;
  if (to == 7) return Music::Stop;
  return Music::RandomPlay;
}

void SimpleAudioPlayer::start() {
  audioSource = getComponent<AudioSource>();
  seenLoads_ = engine().sceneLoadCount();
}

void SimpleAudioPlayer::update() {
  // A load since the last frame: the player lives in the persistent scene and sees the new index here,
  // before the new scene's first frame of music.
  if (engine().sceneLoadCount() != seenLoads_) {
    seenLoads_ = engine().sceneLoadCount();
    OnLevelWasLoaded(engine().activeSceneIndex());
  }
  // Must follow the load check, because OnLevelWasLoaded still needs the old index here as the
  // scene being left.
  _cur_scene = engine().activeSceneIndex();
  if (!audioSource || audioSource->isPlaying()) return;
  play(onIdleFrame(_cur_scene));
}

void SimpleAudioPlayer::OnLevelWasLoaded(int level) {
  Music m = onLoad(_cur_scene, level);
  if (m == Music::Nothing || !audioSource) return;
  audioSource->stop();
  play(m);
}

void SimpleAudioPlayer::play(Music m) {
  if (!audioSource) return;
  if (m == Music::Menu) {
    if (audioClips.empty()) return;
    audioSource->clip = audioClips[0];
    audioSource->play();
  } else if (m == Music::RandomPlay) {
    // An idle source brings update back here every frame, so the flag limits the error to one log
    // entry.
    if (audioClips.size() < 2) {
      if (!warned_) Log::error("SimpleAudioPlayer: no play track (needs a menu track and at least one more)");
      warned_ = true;
      return;
    }
    // Starts at 1 to leave out the menu track; the same play track may be drawn twice in a row.
    int k = random().range(1, static_cast<int>(audioClips.size()));
    audioSource->clip = audioClips[static_cast<size_t>(k)];
    audioSource->play();
  }
}

}  // namespace um
