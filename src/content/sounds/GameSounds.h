#pragma once
// GameSounds: every clip of the game, synthesised once at start-up (the music on worker threads).
// The scenes hand these to their audio sources: the car's engine loop, the gun, the explosives,
// the countdown, SoundManager's `audio_voice` (zombieVoices) and SimpleAudioPlayer's `audioClips`
// (musicTable(): the menu track first, then the play tracks).
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace um {

struct GameSounds {
  AudioClipRef engine;  // loop; pitch follows speed
  AudioClipRef gunShot;
  std::vector<AudioClipRef> shellCasings;
  AudioClipRef explosion;
  AudioClipRef crateBreak;
  AudioClipRef brickCollapse;
  AudioClipRef beep;    // countdown
  AudioClipRef beepGo;  // the start
  std::vector<AudioClipRef> zombieVoices;
  AudioClipRef menuMusic;
  std::vector<AudioClipRef> playMusic;

  std::vector<AudioClipRef> musicTable() const;
  // Every clip, for checks.
  std::vector<AudioClipRef> all() const;
};

GameSounds synthesizeGameSounds(uint32_t seed = 1);
// The launch's sound set, synthesised on first use (about half a second) and kept: the clips are
// read-only and shared by every scene.
const GameSounds& sharedGameSounds();

}  // namespace um
