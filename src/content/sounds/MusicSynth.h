#pragma once
// The game's music, composed in code: drums, bass, chords and a melody per track, mixed in stereo
// with a light reverb. Each track loops seamlessly (its tail is folded into its start).
#include "platform/audio/AudioClip.h"

namespace um::sounds {

constexpr int kMusicRate = 32000;

// 0: the menu and garage track; 1 to 3: the tracks of the play scenes.
constexpr int kMusicTracks = 4;
AudioClipRef makeMusicTrack(int index);
const char* musicTrackName(int index);
// The loop's length in frames, known without composing the track.
int musicTrackFrames(int index);

}  // namespace um::sounds
