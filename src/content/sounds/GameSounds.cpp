/*
 * Gathers the game's clips into one set without rendering a sample up front. Each entry pairs a
 * name, channel count, rate and length with a function that makes the samples later: effects as
 * deferred mono clips, music as streamed stereo ones.
 */
#include "content/sounds/GameSounds.h"

#include <string>

#include "content/sounds/MusicSynth.h"
#include "content/sounds/SfxSynth.h"

namespace um {

// A clip's index here equals its track number in MusicSynth: 0 is the menu, and playMusic[0] is
// track 1.
std::vector<AudioClipRef> GameSounds::musicTable() const {
  std::vector<AudioClipRef> t{menuMusic};
  t.insert(t.end(), playMusic.begin(), playMusic.end());
  return t;
}

std::vector<AudioClipRef> GameSounds::all() const {
  std::vector<AudioClipRef> a{engine, gunShot, explosion, crateBreak, brickCollapse, beep, beepGo};
  a.insert(a.end(), shellCasings.begin(), shellCasings.end());
  a.insert(a.end(), zombieVoices.begin(), zombieVoices.end());
  auto m = musicTable();
  a.insert(a.end(), m.begin(), m.end());
  return a;
}

namespace {

// A clip made when first played: the set costs nothing until a device asks for its samples.
template <class Make>
AudioClipRef later(std::string name, int channels, int rate, int frames, Make make) {
  // The maker is copied into the lambda because it runs after this call has returned. The clip it
  // builds only serves to hand over its pcm.
  return AudioClip::deferred(std::move(name), channels, rate, frames, [make] {
    AudioClipRef made = make();
    return made->pcm();
  });
}

}  // namespace

GameSounds synthesizeGameSounds(uint32_t seed) {
  using namespace sounds;
  // The length is stated before the samples exist, so sfxFrames gets the same seed and variant as
  // the maker.
  auto sfx = [seed](std::string name, Sfx kind, int variant, auto make) {
    return later(std::move(name), 1, kSfxRate, sfxFrames(kind, seed, variant), make);
  };
  GameSounds s;
  s.engine = sfx("engine", Sfx::EngineLoop, 0, [seed] { return makeEngineLoop(seed); });
  s.gunShot = sfx("gun_shot", Sfx::GunShot, 0, [seed] { return makeGunShot(seed); });
  for (int v = 0; v < 3; ++v)
    s.shellCasings.push_back(
        sfx("shell_" + std::to_string(v), Sfx::ShellCasing, v, [seed, v] { return makeShellCasing(seed, v); }));
  s.explosion = sfx("explosion", Sfx::Explosion, 0, [seed] { return makeExplosion(seed); });
  s.crateBreak = sfx("crate_break", Sfx::CrateBreak, 0, [seed] { return makeCrateBreak(seed); });
  s.brickCollapse = sfx("brick_collapse", Sfx::BrickCollapse, 0, [seed] { return makeBrickCollapse(seed); });
  s.beep = sfx("beep", Sfx::Beep, 0, [] { return makeBeep(); });
  s.beepGo = sfx("beep_go", Sfx::BeepGo, 0, [] { return makeBeepGo(); });
  for (int v = 0; v < 5; ++v)
    s.zombieVoices.push_back(
        sfx("zombie_" + std::to_string(v), Sfx::ZombieVoice, v, [seed, v] { return makeZombieVoice(seed, v); }));
  // Tracks are long: they stream from the sound cache instead of sitting whole in memory.
  auto track = [](int i) {
    // The version changes with the build's version text, which tells apart renderings from
    // different builds.
    return AudioClip::streamed(musicTrackName(i), 2, kMusicRate, musicTrackFrames(i),
                               [i] { return makeMusicTrack(i)->pcm(); }, musicTrackVersion(i));
  };
  s.menuMusic = track(0);
  for (int i = 1; i < kMusicTracks; ++i) s.playMusic.push_back(track(i));
  return s;
}

const GameSounds& sharedGameSounds() {
  // Built on the first call; a function-local static is initialised once even when several threads
  // arrive together.
  static const GameSounds sounds = synthesizeGameSounds(1);
  return sounds;
}

}  // namespace um
