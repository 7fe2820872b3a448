#pragma once
// The clips the creatures and props play, from the game's synthesised sound set. Each is made once,
// on first use.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace um::sounds {

AudioClipRef gunShot();
AudioClipRef explosionSound();
AudioClipRef crateBreakSound();
AudioClipRef brickCollapseSound();
std::vector<AudioClipRef> zombieVoices();
std::vector<AudioClipRef> musicTracks();  // entry 0 the menu track, then the play tracks

}  // namespace um::sounds
