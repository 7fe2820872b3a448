// Slow motion after an explosion: when it starts, what it does to time, and how long it lasts.
#include "RunFixture.h"

using namespace um;
using namespace um::test;

TEST_F(RunFixture, SlowMotionNeedsSpeedTheSettingAndNoRace) {
  struct Case {
    const char* what;
    RunOptions run;
    float speed;
    bool slowMoSetting;
    bool expected;
  };
  // The speed limit is inclusive: 20 starts slow motion, 19.9 does not. The race and switched-off
  // rows run at 30, so speed cannot be what holds them back.
  const Case cases[] = {
      {"fast story run", {}, 20, true, true},
      {"too slow", {}, 19.9f, true, false},
      {"race", {.isRace = true}, 30, true, false},
      {"switched off", {}, 30, false, false},
      {"free ride", {.isFreeRide = true}, 25, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt("Slow-mo", c.slowMoSetting ? 1 : 0);
    load(c.run);
    setSpeed(c.speed);
    frames(1);
    gc->StartSlowMo();
    EXPECT_EQ(gc->isSlowmo, c.expected);
    EXPECT_EQ(obj("go_slow_mo").activeSelf(), c.expected);
    // The flag and the object change inside the call, the engine's time only by the next frame.
    // Both time values shrink alike (0.02 × 0.25 = 0.005), which keeps the number of physics steps
    // per real second.
    frames(1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, c.expected ? 0.25f : 1.0f);
    EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, c.expected ? 0.005f : 0.02f);
  }
}

TEST_F(RunFixture, SlowMotionLastsTwoSecondsOfRealTimeAndIgnoresASecondCall) {
  load();
  setSpeed(40);
  frames(1);
  gc->StartSlowMo();
  frames(60);
  gc->StartSlowMo();  // while running: nothing, the end stays where it was
  frames(56);         // 116 frames: one at full speed, then 0.25 of each
  EXPECT_TRUE(gc->isSlowmo);
  // Counted in full-speed frames, game time was 1 + 115 × 0.25 = 29.75 and is now 31.25, so the
  // end must fall in between. Had the second call restarted the count, slow motion would still be
  // running here.
  frames(6);
  EXPECT_FALSE(gc->isSlowmo);
  EXPECT_FALSE(obj("go_slow_mo").activeSelf());
  frames(1);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
}

TEST_F(RunFixture, PauseWinsOverSlowMotionAndStretchesIt) {
  load();
  setSpeed(40);
  frames(1);
  gc->StartSlowMo();
  gc->PauseGame(true);
  frames(1);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
  // Far more frames than a whole slow motion takes, so a count in real time would have run out
  // here.
  frames(300);
  EXPECT_TRUE(gc->isSlowmo) << "game time stands still, so slow motion waits";
  gc->PauseGame(false);
  frames(125);
  EXPECT_FALSE(gc->isSlowmo);
}

TEST_F(RunFixture, ChangeSceneRestoresNormalTime) {
  engine.registerScene(2, "Garage", [](Scene&) {});
  load();
  setSpeed(40);
  frames(1);
  gc->StartSlowMo();
  frames(1);
  gc->ChangeScene(2);
  // Checked before any frame runs: ChangeScene itself resets the time, as the new scene has no
  // GameController to do it.
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
  EXPECT_FLOAT_EQ(engine.time().fixedDeltaTime, 0.02f);
  frames(1);
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  EXPECT_EQ(GameController::instance.get(), nullptr);
}
