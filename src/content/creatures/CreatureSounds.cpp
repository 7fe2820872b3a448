#include "content/creatures/CreatureSounds.h"

#include <future>

#include "content/sounds/MusicSynth.h"
#include "content/sounds/SfxSynth.h"

namespace um::sounds {

namespace {
constexpr uint32_t kSeed = 1;  // the same seed as the rest of the game's sounds
}

AudioClipRef gunShot() {
  static AudioClipRef c = makeGunShot(kSeed);
  return c;
}

AudioClipRef explosionSound() {
  static AudioClipRef c = makeExplosion(kSeed);
  return c;
}

AudioClipRef crateBreakSound() {
  static AudioClipRef c = makeCrateBreak(kSeed);
  return c;
}

AudioClipRef brickCollapseSound() {
  static AudioClipRef c = makeBrickCollapse(kSeed);
  return c;
}

std::vector<AudioClipRef> zombieVoices() {
  static std::vector<AudioClipRef> v = [] {
    std::vector<AudioClipRef> out;
    for (int i = 0; i < 5; ++i) out.push_back(makeZombieVoice(kSeed, i));
    return out;
  }();
  return v;
}

std::vector<AudioClipRef> musicTracks() {
  static std::vector<AudioClipRef> v = [] {
    // The tracks take a while each: made side by side.
    std::vector<std::future<AudioClipRef>> jobs;
    for (int i = 0; i < kMusicTracks; ++i) jobs.push_back(std::async(std::launch::async, makeMusicTrack, i));
    std::vector<AudioClipRef> out;
    for (auto& j : jobs) out.push_back(j.get());
    return out;
  }();
  return v;
}

}  // namespace um::sounds
