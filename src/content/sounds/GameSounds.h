#pragma once
// GameSounds: every clip of the game, each synthesised when a sound device first plays it.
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
// The launch's sound set, kept: the clips are read-only and shared by every scene. Each clip knows its
// length at once; its samples are made when first needed (see AudioClip::deferred).
const GameSounds& sharedGameSounds();

}  // namespace um
