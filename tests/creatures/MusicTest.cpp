// The music player's scene table and what it does across scene loads.
#include <gtest/gtest.h>

#include "CreatureFixture.h"
#include "creatures/SimpleAudioPlayer.h"
#include "platform/audio/AudioSource.h"

using namespace um;
using Music = SimpleAudioPlayer::Music;

// onIdleFrame is called on the class with a scene number alone, so the table is checked without an
// engine. Scenes 0 and 7 start nothing by themselves.
TEST(MusicTable, IdleFrameByScene) {
  EXPECT_EQ(SimpleAudioPlayer::onIdleFrame(0), Music::Nothing);
  EXPECT_EQ(SimpleAudioPlayer::onIdleFrame(7), Music::Nothing);
  EXPECT_EQ(SimpleAudioPlayer::onIdleFrame(1), Music::Menu);
  EXPECT_EQ(SimpleAudioPlayer::onIdleFrame(2), Music::Menu);
  for (int s : {3, 4, 5, 6, 8}) EXPECT_EQ(SimpleAudioPlayer::onIdleFrame(s), Music::RandomPlay) << s;
}

// Going between 1 and 2 gives Nothing, which leaves the running menu track alone, but loading 2
// from 2 asks for Menu. Loading 0 asks for a play track although an idle frame in scene 0 asks for
// nothing, so that track has no successor.
TEST(MusicTable, SceneLoads) {
  struct Case {
    int from, to;
    Music m;
  } cases[] = {{1, 2, Music::Nothing},    {2, 1, Music::Nothing}, {0, 1, Music::Menu},  {3, 2, Music::Menu},
               {2, 2, Music::Menu},       {2, 3, Music::RandomPlay}, {2, 0, Music::RandomPlay},
               {4, 7, Music::Stop},       {1, 7, Music::Stop},    {7, 5, Music::RandomPlay}};
  for (auto c : cases) EXPECT_EQ(SimpleAudioPlayer::onLoad(c.from, c.to), c.m) << c.from << "->" << c.to;
}

namespace {

class MusicTest : public ::testing::Test {
 public:
  MusicTest() {
    engine.emplaceSystem<AudioSystem>(AudioOptions{AudioOptions::Mode::Off, "", 44100});
    // These are the scenes a test can load. Numbers 5, 6 and 8 appear in the static tables only.
    for (int i : {0, 1, 2, 3, 4, 7}) engine.registerScene(i, "scene" + std::to_string(i), [](Scene&) {});
    engine.loadSceneNow(0);
    SceneObject& o = engine.activeScene().instantiate(Template{"music", [this](SceneObject& r) {
      auto& src = r.addComponent<AudioSource>();
      // With this off, whatever is heard was started by the player.
      src.playOnAwake = false;
      auto& p = r.addComponent<SimpleAudioPlayer>();
      // The first clip is the menu track and the ones after it are the play tracks.
      p.audioClips = {menu, play1, play2};
    }});
    // The object has to outlive each scene load, or player and source would be empty after the
    // first one.
    engine.dontDestroyOnLoad(o);
    player = o.getComponent<SimpleAudioPlayer>();
    source = o.getComponent<AudioSource>();
    // One frame runs in scene 0 before the test body, so the first load of each test counts as
    // coming from 0.
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1 / 60.0f);
  }
  // The load happens at the end of the next frame; the frame after is the new scene's first.
  void load(int index) {
    engine.loadScene(index);
    frames(2);
  }
  // Gives null when silent, so one comparison checks both that something plays and which clip it
  // is.
  const AudioClip* playing() const { return source->isPlaying() ? source->clip.get() : nullptr; }

  // The lengths matter to the frame counts below: at 60 frames a second the menu track lasts 120
  // frames and a play track 30.
  AudioClipRef menu = um::test::toneClip("menu", 2.0f);
  AudioClipRef play1 = um::test::toneClip("play1", 0.5f);
  AudioClipRef play2 = um::test::toneClip("play2", 0.5f);
  Engine engine;
  Ref<SimpleAudioPlayer> player;
  Ref<AudioSource> source;
};

}  // namespace

TEST_F(MusicTest, MenuTrackPlaysOnWithoutABreakBetweenTitleAndGarage) {
  load(1);
  ASSERT_EQ(playing(), menu.get());
  frames(20);
  float t = source->time();
  EXPECT_GT(t, 0.2f);
  load(2);
  EXPECT_EQ(playing(), menu.get());
  // Only about half a second has run by the last load, far less than the 2 s track, so a smaller
  // time could only mean a restart.
  EXPECT_GE(source->time(), t) << "not restarted";
  load(1);
  load(2);
  EXPECT_EQ(playing(), menu.get());
  EXPECT_GE(source->time(), t);
  // When it ends, it starts again.
  frames(150);
  // 150 frames are 2.5 s, so the end of the 2 s track has been passed.
  EXPECT_EQ(playing(), menu.get());
}

TEST_F(MusicTest, PlaySceneStopsTheMenuTrackAndChainsPlayTracks) {
  load(2);
  ASSERT_EQ(playing(), menu.get());
  load(3);
  const AudioClip* first = playing();
  EXPECT_TRUE(first == play1.get() || first == play2.get());
  // load runs two frames, so a track begun with the scene is at most about 0.033 s in.
  EXPECT_LT(source->time(), 0.05f) << "a fresh track at once";
  // Through several track ends: always a play track, never silence for more than a frame.
  int silent = 0;
  for (int i = 0; i < 200; ++i) {
    frames(1);
    const AudioClip* c = playing();
    if (!c) ++silent;
    else
      EXPECT_TRUE(c == play1.get() || c == play2.get());
  }
  // 200 frames are 3.3 s, which holds at most seven ends of a 0.5 s track, with one silent frame
  // allowed at each.
  EXPECT_LE(silent, 7);
}

TEST_F(MusicTest, SceneSevenIsSilentAndStaysSilent) {
  load(3);
  ASSERT_TRUE(playing());
  load(7);
  EXPECT_FALSE(playing());
  // Two seconds of idle frames: the track must be stopped by the load and not started again by the
  // scene.
  frames(120);
  EXPECT_FALSE(playing());
}

TEST_F(MusicTest, LoadingSceneZeroPlaysOnePlayTrackThenNothing) {
  load(2);
  load(0);
  const AudioClip* c = playing();
  EXPECT_TRUE(c == play1.get() || c == play2.get());
  frames(60);  // 0.5 s tracks end
  frames(5);
  EXPECT_FALSE(playing()) << "nothing follows while scene 0 runs";
}

TEST_F(MusicTest, OnlyAMenuTrackLogsOnceAndStaysSilentInPlay) {
  // Without the two play tracks there is nothing to choose from in scene 3.
  player->audioClips = {menu};
  Log::Capture cap;
  load(3);
  frames(10);
  EXPECT_FALSE(playing());
  // Idle frames in scene 3 keep asking for a play track, so the error must be logged the first
  // time only, not once a frame.
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}
