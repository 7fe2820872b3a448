#pragma once
// The game's music, composed in code: drums, bass, chords and a melody per track, mixed in stereo
// with a light reverb. Each track loops seamlessly (its tail is folded into its start).
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace um::sounds {

constexpr int kMusicRate = 32000;

// 0: the menu and garage track; 1 to 3: the tracks of the play scenes.
constexpr int kMusicTracks = 4;
AudioClipRef makeMusicTrack(int index);
const char* musicTrackName(int index);
// The loop's length in frames, known without composing the track.
int musicTrackFrames(int index);
// Names what the composer makes of a track, for the sound cache: it changes with the game's version
// and with kComposerRevision, which goes up whenever the music is changed.
uint64_t musicTrackVersion(int index);

}  // namespace um::sounds
