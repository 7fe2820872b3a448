#include "content/creatures/CreatureSounds.h"

#include "content/sounds/GameSounds.h"

namespace um::sounds {

// One sound set for the whole launch: the creatures play the same clips as everything else.
AudioClipRef gunShot() { return sharedGameSounds().gunShot; }
AudioClipRef explosionSound() { return sharedGameSounds().explosion; }
AudioClipRef crateBreakSound() { return sharedGameSounds().crateBreak; }
AudioClipRef brickCollapseSound() { return sharedGameSounds().brickCollapse; }
std::vector<AudioClipRef> zombieVoices() { return sharedGameSounds().zombieVoices; }
std::vector<AudioClipRef> musicTracks() { return sharedGameSounds().musicTable(); }

}  // namespace um::sounds
