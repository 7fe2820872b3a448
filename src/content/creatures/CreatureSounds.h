#pragma once
// The clips the creatures play, taken from the game's synthesised sounds.
#include <vector>

#include "platform/audio/AudioClip.h"

namespace um::sounds {

AudioClipRef gunShot();
std::vector<AudioClipRef> zombieVoices();
std::vector<AudioClipRef> musicTracks();  // entry 0 the menu track, then the play tracks

}  // namespace um::sounds
