#include "content/sounds/GameSounds.h"

#include <future>

#include "content/sounds/MusicSynth.h"
#include "content/sounds/SfxSynth.h"

namespace um {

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

GameSounds synthesizeGameSounds(uint32_t seed) {
  using namespace sounds;
  // The music takes longest: each track on its own thread while the effects are made here.
  std::vector<std::future<AudioClipRef>> music;
  for (int i = 0; i < kMusicTracks; ++i) music.push_back(std::async(std::launch::async, makeMusicTrack, i));
  GameSounds s;
  s.engine = makeEngineLoop(seed);
  s.gunShot = makeGunShot(seed);
  for (int v = 0; v < 3; ++v) s.shellCasings.push_back(makeShellCasing(seed, v));
  s.explosion = makeExplosion(seed);
  s.crateBreak = makeCrateBreak(seed);
  s.brickCollapse = makeBrickCollapse(seed);
  s.beep = makeBeep();
  s.beepGo = makeBeepGo();
  for (int v = 0; v < 5; ++v) s.zombieVoices.push_back(makeZombieVoice(seed, v));
  s.menuMusic = music[0].get();
  for (int i = 1; i < kMusicTracks; ++i) s.playMusic.push_back(music[static_cast<size_t>(i)].get());
  return s;
}

const GameSounds& sharedGameSounds() {
  static const GameSounds sounds = synthesizeGameSounds(1);
  return sounds;
}

}  // namespace um
