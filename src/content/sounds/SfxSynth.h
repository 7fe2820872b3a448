#pragma once
// The game's sound effects, synthesised: noise, envelopes, filters and FM, no sample files.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace um::sounds {

constexpr int kSfxRate = 44100;

// A one-second loop of an idling four-stroke engine; the car raises its pitch with speed.
AudioClipRef makeEngineLoop(uint32_t seed);
AudioClipRef makeGunShot(uint32_t seed);
// A brass casing bouncing on the ground; variant picks the bounce pattern and ring.
AudioClipRef makeShellCasing(uint32_t seed, int variant);
AudioClipRef makeExplosion(uint32_t seed);
AudioClipRef makeCrateBreak(uint32_t seed);
AudioClipRef makeBrickCollapse(uint32_t seed);
// Countdown: three short beeps and a longer, higher one for the start.
AudioClipRef makeBeep();
AudioClipRef makeBeepGo();
// A zombie's groan; each variant has its own pitch, vowels and shape.
AudioClipRef makeZombieVoice(uint32_t seed, int variant);

enum class Sfx { EngineLoop, GunShot, ShellCasing, Explosion, CrateBreak, BrickCollapse, Beep, BeepGo, ZombieVoice };
// An effect's length in frames, known without making it (seed and variant as its maker takes them).
int sfxFrames(Sfx kind, uint32_t seed = 1, int variant = 0);

}  // namespace um::sounds
