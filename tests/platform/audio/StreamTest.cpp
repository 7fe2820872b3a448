/*
 * Tests long sounds that are streamed from a cache folder instead of being held whole by a voice.
 * A track's maker runs once, its samples go to a file, and the voice plays them through a short
 * queue that is refilled as sound is rendered. The playback tests measure rendered blocks for
 * gaps, loops and muting; the cache tests then damage the file in different ways and check what is
 * reported and made again. The last test closes the engine while a maker is still running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>

#include "Levels.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/TempDir.h"

using namespace um;
using um::test::TempDir;

namespace {

constexpr int kRate = 44100;

// A streamed sine of `seconds`, counting how often its maker runs.
struct Track {
  // Held by the maker as well, so the count stays valid whichever thread runs it and however long
  // the clip lives.
  std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>>(0);
  AudioClipRef clip;
  // The version is kept with the cached file: a file that carries another one counts as stale.
  Track(float seconds, uint64_t version = 7, std::string name = "track") {
    auto counter = made;
    int frames = static_cast<int>(seconds * kRate);
    clip = AudioClip::streamed(std::move(name), 1, kRate, frames, [counter, frames] {
      ++*counter;
      std::vector<int16_t> s(static_cast<size_t>(frames));
      // 12000 of 32767 is a peak of about 0.37 and an rms of about 0.26, so a whole block stays
      // well above the 0.05 limit used below.
      for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * 330 * i / kRate));
      return s;
    }, version);
  }
};

using um::test::rms;

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioOptions o;
    o.mode = AudioOptions::Mode::Loopback;
    // A subfolder that does not exist yet, so a test can tell from its absence that nothing was
    // cached.
    o.cacheDir = dir.path() / "sounds";
    audio = &engine.emplaceSystem<AudioSystem>(o);
    ASSERT_TRUE(audio->isLoopback()) << "OpenAL Soft loopback device not available";
    engine.loadSceneNow([](Scene&) {});
  }
  AudioSource& source(AudioClipRef clip) {
    auto& s = engine.activeScene().createObject("Music").addComponent<AudioSource>();
    s.playOnAwake = false;
    s.outputGroup = "Music";
    s.clip = std::move(clip);
    return s;
  }
  // Renders in 50 ms blocks while the source plays (at most `limit` seconds): the seconds it played
  // and the quietest block before its end.
  std::pair<float, float> playThrough(AudioSource& s, float limit) {
    int blocks = 0;
    // Starts above any level the sine can reach, so the first full block replaces it.
    float quietest = 1;
    while (s.isPlaying() && blocks < limit * 20) {
      float level = rms(audio->renderLoopback(kRate / 20));
      // Asked again after rendering: the block in which the track ends is partly silent and must
      // not count as a gap.
      if (s.isPlaying()) quietest = std::min(quietest, level);
      ++blocks;
    }
    return {blocks / 20.0f, quietest};
  }
  // Members are destroyed in reverse order, so the folder outlives the engine whose audio system
  // keeps its files there.
  TempDir dir;
  Engine engine;
  AudioSystem* audio = nullptr;
};

// Longer than the buffer queue holds, so it has to be refilled several times over.
constexpr float kLongSeconds = 2.6f * AudioSystem::kStreamBuffers * AudioSystem::kStreamChunkFrames / kRate;

}  // namespace

TEST_F(StreamTest, ATrackLongerThanTheQueuePlaysThroughWithoutAGapAndEnds) {
  Track t(kLongSeconds);
  auto& s = source(t.clip);
  s.play();
  // The voice is already streaming when play() returns, before anything has been rendered.
  EXPECT_EQ(audio->streamingVoices(), 1);
  auto [seconds, quietest] = playThrough(s, kLongSeconds + 2);
  // Time is counted in whole blocks of 50 ms, so the last, partly filled one can make the result
  // that much too long.
  EXPECT_NEAR(seconds, kLongSeconds, 0.06f);
  EXPECT_GT(quietest, 0.05f);  // no block of the track went missing
  EXPECT_EQ(rms(audio->renderLoopback(kRate / 20)), 0.0f);
  audio->update(0);
  EXPECT_EQ(audio->activeVoices(), 0);
  // The refills read what was made the first time; they do not run the maker again.
  EXPECT_EQ(*t.made, 1);
  // A separate cache object judges the file, so the result rests on what is on disk and not on
  // anything the player remembers.
  EXPECT_EQ(ClipCache(dir.path() / "sounds").check(*t.clip), ClipCache::State::Valid);
}

TEST_F(StreamTest, ALoopingTrackStreamsPastItsEndAndStopsCleanly) {
  Track t(kLongSeconds);
  auto& s = source(t.clip);
  s.loop = true;
  s.play();
  auto [seconds, quietest] = playThrough(s, kLongSeconds * 1.5f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GE(seconds, kLongSeconds * 1.5f - 0.05f);
  EXPECT_GT(quietest, 0.05f);  // the join from the end to the start has no hole
  // After one and a half lengths the position has wrapped once: 1.5 - 1 leaves half a length.
  EXPECT_NEAR(s.time(), kLongSeconds * 0.5f, 0.1f);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio->streamingVoices(), 0);
  EXPECT_EQ(rms(audio->renderLoopback(kRate / 20)), 0.0f);
}

TEST_F(StreamTest, ASilentMixerStreamsNothingAndJoinsAtItsPlaceWhenHeard) {
  Track t(kLongSeconds);
  auto& s = source(t.clip);
  audio->mixer().setFloat("volMusic", -80);
  s.play();
  // No sound is rendered here. The 60 frames alone carry the position forward by one second.
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio->streamingVoices(), 0);
  EXPECT_EQ(*t.made, 0);  // nothing made, nothing read
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "sounds"));
  EXPECT_NEAR(s.time(), 1.0f, 0.02f);

  audio->mixer().setFloat("volMusic", 0);
  engine.frame(1.0f / 60);
  EXPECT_EQ(audio->streamingVoices(), 1);
  // The track joins where it would have been, at about 1.017 s, and not at its start.
  EXPECT_NEAR(s.time(), 1.0f + 1.0f / 60, 0.03f);
  EXPECT_GT(rms(audio->renderLoopback(kRate / 10)), 0.05f);
  // Silenced again while it plays, it lets its queue go and keeps its place.
  audio->mixer().setFloat("volMusic", -80);
  engine.frame(1.0f / 60);
  EXPECT_EQ(audio->streamingVoices(), 0);
  EXPECT_TRUE(s.isPlaying());
  // The 0.1 s rendered in between is part of the position, so it now stands near 1.117 s.
  EXPECT_NEAR(s.time(), 1.0f + 1.0f / 60 + 0.1f, 0.03f);
}

namespace {

// A cache file of the clip, spoiled in one way.
struct Spoil {
  const char* what;
  ClipCache::State state;
  std::function<void(const std::filesystem::path&)> spoil;
  // Info stands for a case that must log neither a warning nor an error, since making a missing
  // file is ordinary work.
  LogLevel logged;
};

// The mask is not zero, so the byte changes whatever it was, while the file keeps its length. The
// position must lie inside the file.
void flipByte(const std::filesystem::path& p, size_t at) {
  std::string bytes = um::test::slurp(p);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
  um::test::spit(p, bytes);
}

}  // namespace

TEST(ClipCache, AMissingStaleOrDamagedFileIsMadeAgainAndAGoodOneIsKept) {
  // Differences in the header's version or length make a file stale; damage to the samples, the
  // size or the whole format makes it corrupt. The two resizing cases are off by 2 bytes, the size
  // of one 16-bit sample, so even the smallest difference must be caught.
  const Spoil cases[] = {
      {"missing", ClipCache::State::Missing, [](const auto& p) { std::filesystem::remove(p); }, LogLevel::Info},
      {"another maker's version", ClipCache::State::Stale, [](const auto& p) { flipByte(p, 24); }, LogLevel::Warning},
      {"another length", ClipCache::State::Stale, [](const auto& p) { flipByte(p, 16); }, LogLevel::Warning},
      {"a flipped sample", ClipCache::State::Corrupt, [](const auto& p) { flipByte(p, ClipCache::kHeaderBytes + 999); },
       LogLevel::Error},
      {"cut short", ClipCache::State::Corrupt,
       [](const auto& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) - 2); }, LogLevel::Error},
      {"too long", ClipCache::State::Corrupt,
       [](const auto& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) + 2); }, LogLevel::Error},
      {"not a sound file", ClipCache::State::Corrupt, [](const auto& p) { um::test::spit(p, "{\"json\": true}"); },
       LogLevel::Error},
      {"a folder", ClipCache::State::Corrupt,
       [](const auto& p) {
         // The file has to go first, because a folder cannot be created under a name that is
         // taken.
         std::filesystem::remove(p);
         std::filesystem::create_directory(p);
       },
       LogLevel::Error},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder and track for each case keep the maker count and the damage apart from the
    // other cases.
    TempDir dir;
    ClipCache cache(dir.path());
    Track t(0.5f);
    ClipCache::Source first = cache.ensure(*t.clip);
    ASSERT_FALSE(first.file.empty());
    EXPECT_EQ(cache.check(*t.clip), ClipCache::State::Valid);
    EXPECT_EQ(cache.ensure(*t.clip).file, first.file);
    EXPECT_EQ(*t.made, 1);  // a good file is read, not made again

    c.spoil(first.file);
    // Checked before ensure() is called again, because that call replaces the file and the damage
    // could no longer be seen.
    EXPECT_EQ(cache.check(*t.clip), c.state);
    // Begins after the first making, so the counts below cover the repair alone.
    Log::Capture cap;
    if (c.state == ClipCache::State::Corrupt && std::filesystem::is_directory(first.file)) {
      // A folder in the way cannot be replaced: the samples play from memory, the folder stays.
      ClipCache::Source src = cache.ensure(*t.clip);
      EXPECT_TRUE(src.file.empty());
      ASSERT_TRUE(src.samples);
      EXPECT_EQ(src.samples->size(), static_cast<size_t>(t.clip->samples()));
      EXPECT_TRUE(std::filesystem::is_directory(first.file));
      continue;
    }
    EXPECT_EQ(cache.ensure(*t.clip).file, first.file);
    // Once for the first file and once for its replacement.
    EXPECT_EQ(*t.made, 2);
    EXPECT_EQ(cache.check(*t.clip), ClipCache::State::Valid);
    if (c.logged != LogLevel::Info) EXPECT_EQ(cap.count(c.logged), 1);
    else EXPECT_EQ(cap.count(LogLevel::Error) + cap.count(LogLevel::Warning), 0);
  }
}

TEST(ClipCache, AnUnsafeNameOrNoFolderKeepsTheSamplesInMemory) {
  TempDir dir;
  for (const char* name : {"../escape", "a/b", "", "sp ace"}) {
    Track t(0.1f, 1, name);
    ClipCache::Source src = ClipCache(dir.path()).ensure(*t.clip);
    EXPECT_TRUE(src.file.empty()) << name;
    ASSERT_TRUE(src.samples) << name;
    EXPECT_EQ(src.samples->size(), static_cast<size_t>(t.clip->samples()));
  }
  // Checked after all the names have been tried: none of them may leave even an empty file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  Track t(0.1f);
  EXPECT_TRUE(ClipCache({}).ensure(*t.clip).samples);
}

TEST(AudioSystem, ClosingStopsALongMakerEarlyAndKeepsNothingItMade) {
  TempDir dir;
  auto started = std::make_shared<std::atomic<bool>>(false);
  // The maker returns the full promised length, so if its result is dropped, that is because it
  // was abandoned and not because it was too short.
  auto clip = AudioClip::streamed("endless", 1, kRate, kRate, [started] {
    started->store(true);
    // Wakes the wait further down. If the store happens first, that wait sees true and returns at
    // once, so neither order can hang.
    started->notify_all();
    while (AudioClip::makingWanted()) {
    }  // as a long synthesis would, until told it is not wanted
    return std::vector<int16_t>(kRate, 0);
  }, 1);
  {
    // The inner scope destroys the engine while the maker is still looping, which is the moment
    // this test is about.
    Engine engine;
    AudioOptions o;
    o.cacheDir = dir.path();
    auto& audio = engine.emplaceSystem<AudioSystem>(o);
    if (!audio.hasDevice()) GTEST_SKIP() << "no OpenAL device (null driver) here";
    engine.loadSceneNow([](Scene&) {});
    auto& s = engine.activeScene().createObject("Music").addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    s.play();
    engine.frame(1.0f / 60);  // the worker starts once the first frame is over
    started->wait(false);
  }  // closing must not wait for the maker to finish by itself
  EXPECT_TRUE(AudioClip::makingWanted());  // only the worker's scope saw it abandoned
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "endless.pcm"));
}
