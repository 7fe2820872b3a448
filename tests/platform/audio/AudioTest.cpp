/*
 * Tests sound at three depths: the mixer's decibel arithmetic alone, real output rendered through
 * an OpenAL Soft loopback device, and engines whose audio has no device, is switched off or is
 * absent. The loopback tests play generated sines, pull samples with renderLoopback and compare
 * rms levels, so volume, muting, pitch and looping are judged by what would be heard. There,
 * playback moves on as samples are rendered; in the silent tests it moves on with engine.frame.
 * The last tests use clips whose samples are made on demand and count how often that happens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "Levels.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace um;

namespace {

// Divides evenly by the fractions used below: a tenth of a second is 4410 frames, 10 ms is 441.
constexpr int kRate = 44100;

// Peaks at 0.5, which is an rms of about 0.35, far above the 0.05 the tests take as audible. The
// frame count is cut to a whole number, so 0.5 s gives 22050 frames.
AudioClipRef sine(float seconds, float freq = 440, int channels = 1) {
  int n = static_cast<int>(seconds * kRate);
  std::vector<float> s(static_cast<size_t>(n * channels));
  // Channels are interleaved: in a stereo clip, frame 3 fills samples 6 and 7 with the same value.
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) s[static_cast<size_t>(i * channels + c)] = 0.5f * std::sin(2 * kPi * freq * i / kRate);
  return AudioClip::fromFloat("sine", s, channels, kRate);
}

using um::test::rms;

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioOptions o;
    o.mode = AudioOptions::Mode::Loopback;
    audio = &engine.emplaceSystem<AudioSystem>(o);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without the
    // loopback device.
    ASSERT_TRUE(audio->isLoopback()) << "OpenAL Soft loopback device not available";
    // An empty scene is enough, but source() needs an active one to put its objects in.
    engine.loadSceneNow([](Scene&) {});
  }
  AudioSource& source(AudioClipRef clip, const std::string& group = "Sfx") {
    SceneObject& o = engine.activeScene().createObject("Speaker");
    auto& s = o.addComponent<AudioSource>();
    // Switched off before the clip is set, so nothing sounds until the test calls play().
    s.playOnAwake = false;
    s.clip = std::move(clip);
    s.outputGroup = group;
    return s;
  }
  // Plays the source's clip from the start and measures the level of the first tenth of a second.
  float level(AudioSource& s) {
    s.play();
    auto out = audio->renderLoopback(kRate / 10);
    // Stopping here keeps this source out of the next measurement, which renders the mix of all
    // that plays.
    s.stop();
    return rms(out);
  }
  // Renders in steps of 10 ms until the source stops; returns the seconds it played.
  float playingTime(AudioSource& s) {
    int steps = 0;
    // The cap of 1000 steps, 10 s of sound, ends the loop for a source that never stops, so the
    // test fails on the time instead of hanging.
    while (s.isPlaying() && steps < 1000) {
      audio->renderLoopback(kRate / 100);
      ++steps;
    }
    return steps / 100.0f;
  }
  Engine engine;
  AudioSystem* audio = nullptr;
};

}  // namespace

// Gain is 10^(dB / 20): -20 dB gives 0.1 and 6.0206 dB gives 2. Input that is not a number gives
// silence, and a gain of 0, whose logarithm is minus infinity, comes back as the lowest level.
TEST(AudioMixer, DecibelsToGain) {
  struct Case {
    float dB, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {6.0206f, 2}, {20, 10}, {-80, 0}, {-200, 0}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::dbToGain(c.dB), c.gain, 1e-4f) << c.dB;
  EXPECT_EQ(AudioMixer::dbToGain(std::nanf("")), 0);
  EXPECT_NEAR(AudioMixer::gainToDb(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(AudioMixer::gainToDb(0), AudioMixer::kMinDb);
}

TEST(AudioMixer, ExposedParametersAndGroups) {
  AudioMixer m;
  float v = 123;
  ASSERT_TRUE(m.getFloat("volSfx", v));
  EXPECT_EQ(v, 0);
  ASSERT_TRUE(m.setFloat("volMusic", -80));
  ASSERT_TRUE(m.getFloat("volMusic", v));
  EXPECT_EQ(v, -80);
  // The comparison is exact on purpose: by the formula -80 dB would still be 0.0001, but a group
  // at that level has to be fully off.
  EXPECT_EQ(m.groupGain("Music"), 0);
  EXPECT_EQ(m.groupGain("Sfx"), 1);
  ASSERT_TRUE(m.setFloat("volSfx", -500));  // kept in range
  m.getFloat("volSfx", v);
  EXPECT_EQ(v, AudioMixer::kMinDb);
  m.setFloat("volSfx", -6.0206f);
  m.setFloat("volMaster", -6.0206f);
  // The master level works on top of the group's own: 0.5 x 0.5 = 0.25, the same as adding the two
  // decibel values.
  EXPECT_NEAR(m.groupGain("Sfx"), 0.25f, 1e-4f);

  Log::Capture cap;
  EXPECT_FALSE(m.setFloat("volVoices", 0));
  EXPECT_FALSE(m.getFloat("volVoices", v));
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}

TEST_F(LoopbackTest, VolumeScalesTheOutput) {
  auto& s = source(sine(1));
  s.volume = 1;
  float full = level(s);
  s.volume = 0.5f;
  float half = level(s);
  EXPECT_GT(full, 0.05f);
  EXPECT_NEAR(half / full, 0.5f, 0.02f);
  // Changing the volume applies to what already plays.
  s.volume = 1;
  s.play();
  // Sound has to be running already, so that the new volume meets a playing voice and not a fresh
  // start.
  audio->renderLoopback(kRate / 20);
  s.volume = 0.25f;
  audio->renderLoopback(256);  // the change fades in over one period
  float quarter = rms(audio->renderLoopback(kRate / 10));
  s.volume = 1;
  audio->renderLoopback(256);
  // All the rendering since play() adds up to 11537 frames of the clip's 44100, so the sine still
  // sounds here and the ratio compares two full stretches.
  float back = rms(audio->renderLoopback(kRate / 10));
  EXPECT_NEAR(quarter / back, 0.25f, 0.02f);
}

TEST_F(LoopbackTest, MusicGroupAtMinus80IsSilentAndAt0IsNot) {
  auto& music = source(sine(1, 220), "Music");
  auto& sfx = source(sine(1, 660), "Sfx");
  audio->mixer().setFloat("volMusic", -80);
  // Exactly zero, not merely quiet: a muted group must add nothing to the mix.
  EXPECT_EQ(level(music), 0.0f);
  EXPECT_GT(level(sfx), 0.05f);  // only the music group is off
  audio->mixer().setFloat("volMusic", 0);
  EXPECT_GT(level(music), 0.05f);
  // Muting a group while it plays silences it at once.
  music.play();
  audio->renderLoopback(kRate / 50);
  audio->mixer().setFloat("volMusic", -80);
  audio->renderLoopback(256);
  EXPECT_EQ(rms(audio->renderLoopback(kRate / 10)), 0.0f);
}

TEST_F(LoopbackTest, DoublePitchHalvesAOneShotAndPlayingEndsWithTheClip) {
  // The source has no clip of its own, which shows that a one-shot plays the clip it is handed.
  auto& s = source(nullptr);
  auto clip = sine(0.5f);
  s.playOneShot(clip);
  EXPECT_TRUE(s.isPlaying());
  float normal = playingTime(s);
  EXPECT_FALSE(s.isPlaying());
  s.pitch = 2;
  s.playOneShot(clip);
  float fast = playingTime(s);
  // Time is counted in steps of 10 ms, so the tolerance allows for two of them.
  EXPECT_NEAR(normal, 0.5f, 0.02f);
  EXPECT_NEAR(fast, 0.25f, 0.02f);
  // After the end nothing is left playing or rendered.
  EXPECT_EQ(rms(audio->renderLoopback(kRate / 20)), 0.0f);
  // An update with no time passing comes before the count, so the voices that ended during
  // rendering can be given up first.
  audio->update(0);
  EXPECT_EQ(audio->activeVoices(), 0);
}

TEST_F(LoopbackTest, LoopPlaysOnUntilStopped) {
  auto& s = source(sine(0.1f));
  s.loop = true;
  s.play();
  // Half a second is five times the clip's length, so a source that did not loop would have
  // stopped by now.
  audio->renderLoopback(kRate / 2);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(rms(audio->renderLoopback(kRate / 20)), 0.0f);
}

TEST_F(LoopbackTest, DestroyedSourceFallsSilent) {
  auto& s = source(sine(1));
  s.play();
  engine.activeScene().destroy(s.gameObject());
  // Destruction takes effect at the end of a frame, so one has to run before the silence is
  // measured.
  engine.frame(1.0f / 60);
  EXPECT_EQ(rms(audio->renderLoopback(kRate / 20)), 0.0f);
  EXPECT_EQ(audio->activeVoices(), 0);
}

TEST(AudioSystem, NoDeviceIsSilentWithOneWarning) {
  // Capturing starts before the system is created, so a warning given while it looks for the
  // device is counted too.
  Log::Capture cap;
  Engine engine;
  AudioOptions o;
  o.deviceName = "No Such Sound Card";
  auto& audio = engine.emplaceSystem<AudioSystem>(o);
  EXPECT_FALSE(audio.hasDevice());
  engine.loadSceneNow([](Scene&) {});
  SceneObject& obj = engine.activeScene().createObject("Speaker");
  auto& s = obj.addComponent<AudioSource>();
  s.clip = sine(0.5f);  // set after enabling: no play on awake
  s.play();
  s.playOneShot(sine(0.2f));
  EXPECT_TRUE(s.isPlaying());
  audio.mixer().setFloat("volSfx", -80);
  // 20 frames are 0.33 s, short of the 0.5 s clip; the next 20 bring it to 0.67 s, past its end.
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);  // a third of a second
  EXPECT_TRUE(s.isPlaying());
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
  EXPECT_FALSE(s.isPlaying());  // silent playback still ends with the clip
  EXPECT_EQ(cap.count(LogLevel::Warning), 1);
  EXPECT_EQ(cap.count(LogLevel::Error), 0);
}

TEST(AudioSystem, OffModeAndMissingSystemStayQuiet) {
  Log::Capture cap;
  Engine engine;
  AudioOptions o;
  o.mode = AudioOptions::Mode::Off;
  engine.emplaceSystem<AudioSystem>(o);
  // This engine has no audio system at all. Playing on it must neither fail nor count as playing,
  // unlike the missing device above, where time is still kept.
  Engine bare;
  bare.loadSceneNow([](Scene&) {});
  auto& s = bare.activeScene().createObject("Speaker").addComponent<AudioSource>();
  s.clip = sine(0.1f);
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(cap.count(LogLevel::Warning), 0);
}

namespace {

// A deferred half-second sine that counts how often it is made.
struct CountedClip {
  // Shared and atomic, because the maker holds its own reference and may run on a worker thread,
  // even after this struct is gone.
  std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>>(0);
  AudioClipRef clip;
  explicit CountedClip(float seconds = 0.5f, int promisedFrames = -1) {
    auto counter = made;
    // A negative promise means the true length. Any other value lets a test announce a length that
    // the maker will not keep.
    int frames = promisedFrames >= 0 ? promisedFrames : static_cast<int>(seconds * kRate);
    clip = AudioClip::deferred("later", 1, kRate, frames, [counter, seconds] {
      ++*counter;
      return sine(seconds)->pcm();
    });
  }
};

}  // namespace

TEST(AudioSystem, SilentPlaybackOfADeferredClipKeepsTimeWithoutMakingIt) {
  Engine engine;
  AudioOptions o;
  o.mode = AudioOptions::Mode::Off;
  engine.emplaceSystem<AudioSystem>(o);
  engine.loadSceneNow([](Scene&) {});
  auto& s = engine.activeScene().createObject("Speaker").addComponent<AudioSource>();
  CountedClip c;
  // The length comes from the promised frame count, so asking for it must not make the samples.
  EXPECT_FLOAT_EQ(c.clip->length(), 0.5f);
  s.clip = c.clip;
  s.play();
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
  EXPECT_TRUE(s.isPlaying());
  for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(*c.made, 0);
  EXPECT_FALSE(c.clip->isReady());
}

TEST(AudioSystem, DeviceMakesADeferredClipOnceOffTheMainThread) {
  Engine engine;
  auto& audio = engine.emplaceSystem<AudioSystem>(AudioOptions{});
  if (!audio.hasDevice()) GTEST_SKIP() << "no OpenAL device (null driver) here";
  engine.loadSceneNow([](Scene&) {});
  CountedClip c(2.0f);
  auto& a = engine.activeScene().createObject("A").addComponent<AudioSource>();
  auto& b = engine.activeScene().createObject("B").addComponent<AudioSource>();
  // Both sources share one clip object, so two voices ask for the same samples while they are
  // still being made.
  a.clip = b.clip = c.clip;
  a.play();
  b.play();
  EXPECT_TRUE(a.isPlaying());  // waiting for its samples counts as playing: the game's time runs on
  c.clip->pcm();               // waits for the worker, which makes it once for both voices
  engine.frame(1.0f / 60);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  EXPECT_EQ(*c.made, 1);
}

// 22050 frames made for 11025 promised have to be cut, and 11025 made for 22050 filled up. The
// promise wins because length and playing time were already told from it; a mismatch logs one
// error.
TEST(AudioClip, DeferredSamplesOfTheWrongLengthAreFittedToThePromise) {
  struct Case {
    float madeSeconds;
    int promised;
  } cases[] = {{0.5f, kRate / 4}, {0.25f, kRate / 2}, {0.5f, kRate / 2}};
  for (const Case& k : cases) {
    Log::Capture cap;
    CountedClip c(k.madeSeconds, k.promised);
    EXPECT_EQ(c.clip->pcm().size(), static_cast<size_t>(k.promised));
    EXPECT_EQ(c.clip->samples(), k.promised);
    bool fits = static_cast<int>(k.madeSeconds * kRate) == k.promised;
    EXPECT_EQ(cap.count(LogLevel::Error), fits ? 0 : 1) << k.madeSeconds;
    // A second request must return the samples already kept, so the count stays at 1.
    c.clip->pcm();
    EXPECT_EQ(*c.made, 1);
  }
}
