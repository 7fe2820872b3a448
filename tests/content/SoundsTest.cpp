/*
 * Checks the synthesized effects and music by measuring their samples and comparing clips, without
 * playing anything. Most tests read one shared bank built from seed 1 and compare freshly made
 * clips against it. The test of promised lengths builds its own bank, because it needs clips that
 * are not ready yet. Loudness and seam checks work on the 16-bit samples directly, while the blast
 * test first splits them into a low and a high band. The crossfade test needs no bank: it feeds a
 * plain sine to the loop maker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/GameSounds.h"
#include "content/sounds/MusicSynth.h"
#include "content/sounds/SfxSynth.h"
#include "content/sounds/Synth.h"

using namespace um;

namespace {

struct Level {
  float peak = 0, rms = 0, dc = 0;
};

// Scales samples by 32767, so a full positive swing reads 1.0, and gathers peak, root mean square
// and mean offset in one pass. The sums are doubles because small terms would get lost in a float
// sum over a long music clip. The divisor is at least 1, so an empty clip gives zeros instead of
// NaN.
Level measure(const AudioClip& c) {
  Level l;
  double sum = 0, sq = 0;
  for (int16_t v : c.pcm()) {
    float x = v / 32767.0f;
    l.peak = std::max(l.peak, std::fabs(x));
    sum += x;
    sq += static_cast<double>(x) * x;
  }
  double n = std::max<size_t>(1, c.pcm().size());
  l.rms = static_cast<float>(std::sqrt(sq / n));
  l.dc = static_cast<float>(sum / n);
  return l;
}

// One synthesis for the whole suite: it is the slow part.
const GameSounds& bank() {
  // Built on the first call, so a test run on its own still gets its bank and later callers reuse
  // it.
  static const GameSounds s = synthesizeGameSounds(1);
  return s;
}

}  // namespace

TEST(GameSounds, EveryClipIsThereAndSoundsLikeSomething) {
  const GameSounds& s = bank();
  EXPECT_EQ(s.shellCasings.size(), 3u);
  EXPECT_GE(s.zombieVoices.size(), 4u);
  EXPECT_EQ(s.playMusic.size(), 3u);
  for (const AudioClipRef& c : s.all()) {
    // Stops the test on an empty reference, because the lines below dereference it.
    ASSERT_TRUE(c);
    SCOPED_TRACE(c->name());
    Level l = measure(*c);
    EXPECT_GT(l.peak, 0.3f);    // not silent
    EXPECT_LE(l.peak, 0.99f);   // headroom, never clipped
    EXPECT_GT(l.rms, 0.005f);
    EXPECT_LT(std::fabs(l.dc), 0.01f);  // no offset to thump the speaker
    EXPECT_GT(c->length(), 0.1f);
  }
}

TEST(GameSounds, LengthsAndChannelsFitTheirUse) {
  const GameSounds& s = bank();
  // Both limits are in seconds and inclusive. Every clip in this table must be mono, while the
  // music below must be stereo.
  struct Case {
    AudioClipRef clip;
    float minSeconds, maxSeconds;
  } cases[] = {{s.engine, 0.5f, 2},      {s.gunShot, 0.2f, 1},     {s.explosion, 1.5f, 4},
               {s.crateBreak, 0.3f, 1.5f}, {s.brickCollapse, 0.8f, 3}, {s.beep, 0.1f, 0.5f},
               {s.beepGo, 0.3f, 1.2f},   {s.zombieVoices[0], 0.8f, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip->name());
    EXPECT_GE(c.clip->length(), c.minSeconds);
    EXPECT_LE(c.clip->length(), c.maxSeconds);
    EXPECT_EQ(c.clip->channels(), 1);
  }
  for (const AudioClipRef& m : s.musicTable()) {
    SCOPED_TRACE(m->name());
    EXPECT_EQ(m->channels(), 2);
    EXPECT_GE(m->length(), 20);
    EXPECT_LE(m->length(), 40);
  }
  EXPECT_EQ(s.musicTable().front(), s.menuMusic);
  EXPECT_GT(s.beepGo->length(), s.beep->length());
}

TEST(GameSounds, LoopsRunOnWithoutAClick) {
  const GameSounds& s = bank();
  for (const AudioClipRef& c : {s.engine, s.menuMusic, s.playMusic[0], s.playMusic[1], s.playMusic[2]}) {
    SCOPED_TRACE(c->name());
    const auto& p = c->pcm();
    int ch = c->channels();
    // Played round and round, the seam is no rougher than the rest: smoothed over a few
    // samples (so noise does not hide a jump), the step across the seam is no bigger than the
    // steps inside.
    constexpr size_t kWindow = 24;
    size_t frames = p.size() / static_cast<size_t>(ch);
    for (int k = 0; k < ch; ++k) {
      // Channels are interleaved and the frame index wraps, which imitates looped playback. With
      // 1000 frames in stereo, frame 1005 of channel 1 reads p[5 * 2 + 1], which is p[11].
      auto sample = [&](size_t f) { return static_cast<double>(p[(f % frames) * static_cast<size_t>(ch) + static_cast<size_t>(k)]); };
      auto smooth = [&](size_t f) {
        double sum = 0;
        for (size_t j = 0; j < kWindow; ++j) sum += sample(f + j);
        return sum / kWindow;
      };
      double largest = 0;
      // Compares neighbouring 24-frame averages. Trying every seventh start keeps the scan
      // affordable on long music loops.
      for (size_t f = 0; f + kWindow + 1 < frames; f += 7) largest = std::max(largest, std::fabs(smooth(f + kWindow) - smooth(f)));
      // smooth(frames) wraps to the first 24 frames, and the other average covers the last 24, so
      // this is the step heard when the loop restarts.
      double seam = std::fabs(smooth(frames) - smooth(frames - kWindow));
      EXPECT_LE(seam, largest) << "channel " << k;
    }
  }
}

TEST(GameSounds, VariantsDifferAndTheSameSeedRepeats) {
  const GameSounds& s = bank();
  // Starting b at a + 1 compares each pair once and never a voice with itself: four voices give
  // six comparisons.
  for (size_t a = 0; a < s.zombieVoices.size(); ++a)
    for (size_t b = a + 1; b < s.zombieVoices.size(); ++b)
      EXPECT_NE(s.zombieVoices[a]->pcm(), s.zombieVoices[b]->pcm()) << a << " " << b;
  EXPECT_NE(s.playMusic[0]->pcm(), s.playMusic[1]->pcm());
  // The bank was made from seed 1, so voice 2 made directly from that seed must match it sample
  // for sample. The gun shot below uses seed 2 and must differ.
  EXPECT_EQ(sounds::makeZombieVoice(1, 2)->pcm(), s.zombieVoices[2]->pcm());
  EXPECT_NE(sounds::makeGunShot(2)->pcm(), s.gunShot->pcm());
}

TEST(SoundLoops, CrossfadeJoinsTheEndToTheStart) {
  // 100.37 cycles in the loop length: played round, a plain cut would jump.
  const size_t length = 4410;
  // The extra 441 samples carry the wave on past the loop length, so there is something to blend
  // into the start.
  std::vector<float> x(length + 441);
  for (size_t i = 0; i < x.size(); ++i) x[i] = std::sin(2 * 3.14159265f * 100.37f * i / length);
  std::vector<float> loop = sounds::loopCrossfade(x, length, 1);
  ASSERT_EQ(loop.size(), length);
  float maxStep = 0;
  for (size_t i = 1; i < loop.size(); ++i) maxStep = std::max(maxStep, std::fabs(loop[i] - loop[i - 1]));
  // Going from the last sample to the first may be no larger than an ordinary step, give or take
  // one percent. In the plain sine a step is at most about 0.143, while the uncut ends lie about
  // 0.82 apart.
  EXPECT_LE(std::fabs(loop.front() - loop.back()), maxStep * 1.01f);
  EXPECT_GT(std::fabs(x.front() - x[length - 1]), 3 * maxStep);  // what the cut alone would give
  // Past the fade the rendering is untouched.
  EXPECT_EQ(loop[1000], x[1000]);
}

TEST(GameSounds, EachClipPromisesTheLengthItsMakerMakes) {
  // A silent run keeps time by the promised length, a device plays what the maker made: they must agree.
  GameSounds s = synthesizeGameSounds(3);
  // Music track 0 belongs to the menu, so playMusic[2] pairs with track 3.
  struct Case {
    AudioClipRef promised;
    AudioClipRef made;
  } cases[] = {{s.engine, sounds::makeEngineLoop(3)},
               {s.gunShot, sounds::makeGunShot(3)},
               {s.shellCasings[2], sounds::makeShellCasing(3, 2)},
               {s.explosion, sounds::makeExplosion(3)},
               {s.crateBreak, sounds::makeCrateBreak(3)},
               {s.brickCollapse, sounds::makeBrickCollapse(3)},
               {s.beep, sounds::makeBeep()},
               {s.beepGo, sounds::makeBeepGo()},
               {s.zombieVoices[0], sounds::makeZombieVoice(3, 0)},
               {s.zombieVoices[4], sounds::makeZombieVoice(3, 4)},
               {s.menuMusic, sounds::makeMusicTrack(0)},
               {s.playMusic[2], sounds::makeMusicTrack(3)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made->name());
    EXPECT_FALSE(c.promised->isReady());
    EXPECT_EQ(c.promised->name(), c.made->name());
    EXPECT_EQ(c.promised->channels(), c.made->channels());
    EXPECT_EQ(c.promised->frequency(), c.made->frequency());
    EXPECT_EQ(c.promised->samples(), c.made->samples());
  }
}

TEST(GameSounds, TheBlastCracksThenBoomsDeepAndLongWhileDebrisRattles) {
  const AudioClip& c = *bank().explosion;
  const auto& p = c.pcm();
  const float rate = static_cast<float>(c.frequency());
  // Turns a time into a sample index, clamped to the clip's end so that a short clip cannot be
  // read out of bounds. At 44100 Hz, 0.5 s is index 22050.
  auto at = [&](float seconds) { return std::min(p.size(), static_cast<size_t>(seconds * rate)); };
  std::vector<float> x(p.size()), low(p.size()), high(p.size());
  // Two one-pole stages in series give each band a steeper edge. Each stage carries state from
  // sample to sample, so it needs its own object and the samples must arrive in order.
  sounds::OnePole lp1, lp2, hp1, hp2;
  lp1.set(150, rate);
  lp2.set(150, rate);
  hp1.set(700, rate);
  hp2.set(700, rate);
  for (size_t i = 0; i < p.size(); ++i) {
    x[i] = p[i] / 32767.0f;
    low[i] = lp2.lowpass(lp1.lowpass(x[i]));
    high[i] = hp2.highpass(hp1.highpass(x[i]));
  }
  // Covers the half-open range from a to b. An empty range gives 0.
  auto rms = [](const std::vector<float>& v, size_t a, size_t b) {
    double sq = 0;
    for (size_t i = a; i < b; ++i) sq += static_cast<double>(v[i]) * v[i];
    return static_cast<float>(std::sqrt(sq / static_cast<double>(std::max<size_t>(1, b - a))));
  };
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  // The crack: loud and bright in the first ten milliseconds.
  float crackPeak = 0;
  for (size_t i = 0; i < at(0.01f); ++i) crackPeak = std::max(crackPeak, std::fabs(x[i]));
  // Brightness is the high band's share of the whole level, so a loud crack and a quieter body
  // compare fairly.
  float crackBright = rms(high, 0, at(0.01f)) / rms(x, 0, at(0.01f));
  float bodyBright = rms(high, at(0.2f), at(0.5f)) / rms(x, at(0.2f), at(0.5f));
  // The boom: most of the body below 150 Hz, and still sounding two seconds on.
  float deep = rms(low, at(0.2f), at(1.5f)) / rms(x, at(0.2f), at(1.5f));
  float tail = rms(x, at(2.0f), at(3.0f)) / peak;
  // The debris: knocks and rings that stand out of the roar.
  std::vector<float> windows;
  const size_t w = at(0.005f);
  for (size_t i = at(0.4f); i + w <= at(2.0f); i += w) windows.push_back(rms(high, i, i + w));
  std::sort(windows.begin(), windows.end());
  // The loudest 5 ms window against the median one. A steady roar would give a ratio near 1, while
  // scattered knocks raise the maximum and hardly move the median.
  float rattle = windows.back() / windows[windows.size() / 2];
  EXPECT_GE(crackPeak, 0.5f * peak) << "a crack at once";
  EXPECT_GT(crackBright, 2 * bodyBright) << "brighter than the roar after it";
  EXPECT_GT(deep, 0.8f) << "a deep boom";
  EXPECT_GT(tail, 0.005f) << "still rolling two seconds on";
  EXPECT_GE(c.length(), 3.0f);
  EXPECT_GT(rattle, 3) << "debris knocks stand out of the roar";
}
