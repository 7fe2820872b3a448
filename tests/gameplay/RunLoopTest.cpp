// The run loop: fuel and nitro burn, the game-over timer and countdown, the empty-tank end and the
// score parts.
#include <limits>

#include "RunFixture.h"
#include "gameplay/TimerGameOver.h"
#include "platform/core/Log.h"

using namespace um;
using namespace um::test;

namespace {

class RunLoop : public RunFixture {};

// Takes the options by value and returns the changed copy. It sets extra, so scene content already
// put there would be lost.
RunOptions withCountdown(RunOptions o) {
  o.extra = [](Scene&, GameController& gc) {
    auto& timer = gc.timer_go->addComponent<TimerGameOver>();
    // One second per digit, so the count of 3, 2, 1 lasts three seconds.
    timer.stepSeconds = 1;
  };
  return o;
}

}  // namespace

TEST_F(RunLoop, BurnRatesByCarClassAndVariant) {
  struct Case {
    const char* what;
    RunOptions run;
    float fuelPerSecond;
    float nitroPerSecond;
  };
  // Fuel burn halves from car 2 on and nitro burn from car 3 on. Race and free ride burn no fuel
  // but do use nitro.
  const Case cases[] = {
      {"story car 0", {.cur_car = 0}, 0.25f, 0.75f},
      {"story car 1", {.cur_car = 1}, 0.25f, 0.75f},
      {"story car 2", {.cur_car = 2}, 0.125f, 0.75f},
      {"story car 3", {.cur_car = 3}, 0.125f, 0.375f},
      {"story car 8", {.cur_car = 8}, 0.125f, 0.375f},
      {"race car 0", {.isRace = true, .cur_car = 0}, 0, 0.75f},
      {"free ride car 5", {.isFreeRide = true, .cur_car = 5}, 0, 0.375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The key is the word, the car index and the upgrade's digit: "upgrades00" is the fuel of car
    // 0 and "upgrades01" its nitro.
    store.setInt("upgrades" + std::to_string(c.run.cur_car) + "0", 3);
    store.setInt("upgrades" + std::to_string(c.run.cur_car) + "1", 2);
    load(c.run);
    gc->isPause = false;  // past the nitro tutorial
    frames(1);
    float gaz0 = gc->gaz, nitro0 = gc->nitro;
    car->gas = true;
    car->boost = true;
    int steps0 = engine.physicsSteps();
    seconds(2);
    // Burn is measured in physics steps of 0.02 s. Two seconds hold about 100 of them, but steps
    // and frames do not line up, so one more or less is allowed for.
    float burnt = static_cast<float>(engine.physicsSteps() - steps0) * 0.02f;
    ASSERT_NEAR(burnt, 2, 0.021f);
    // Story car 0 burns 0.25 * 2 = 0.5 units over the two seconds.
    EXPECT_NEAR(gaz0 - gc->gaz, c.fuelPerSecond * burnt, 1e-4f);
    EXPECT_NEAR(nitro0 - gc->nitro, c.nitroPerSecond * burnt, 1e-4f);
  }
}

TEST_F(RunLoop, BurningFollowsTheSlowMotionStep) {
  store.setInt("upgrades00", 3);
  load();
  setSpeed(30);
  frames(1);
  gc->StartSlowMo();
  frames(1);  // the time scale and step change from this frame on
  float gaz0 = gc->gaz;
  car->gas = true;
  int steps0 = engine.physicsSteps();
  frames(30);
  int steps = engine.physicsSteps() - steps0;
  EXPECT_NEAR(steps, 25, 4) << "still 50 steps per second of real time (plus what the accumulator held)";
  // The step shrinks from 0.02 to 0.005 s, so 25 steps burn 25 * 0.005 * 0.25 = 0.03125 units, a
  // quarter of the normal amount.
  EXPECT_NEAR(gaz0 - gc->gaz, static_cast<float>(steps) * 0.005f * 0.25f, 1e-4f);
}

TEST_F(RunLoop, CountdownAppearsAfterFourSecondsStandingInAStoryRun) {
  load(withCountdown({}));
  seconds(3.9f);
  EXPECT_FALSE(gc->timer_go->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(gc->timer_go->activeSelf());
  EXPECT_FALSE(gc->isFinish);
  seconds(3.1f);  // 3, 2, 1 and then the end
  EXPECT_TRUE(gc->isFinish);
  EXPECT_FALSE(gc->timer_go->activeSelf());
  // The end of a story run adds one day to the stored count.
  EXPECT_EQ(store.getInt("days"), 1);
}

TEST_F(RunLoop, NoCountdownInRaceOrFreeRide) {
  for (RunOptions o : {RunOptions{.isRace = true}, RunOptions{.isFreeRide = true}}) {
    load(withCountdown(o));
    seconds(10);
    // The standing time still adds up in these modes; it just leads to no countdown.
    EXPECT_GT(gc->timer_game_over, 9.5f);
    EXPECT_FALSE(gc->timer_go->activeSelf());
    EXPECT_FALSE(gc->isFinish);
  }
}

TEST_F(RunLoop, MovingAgainCancelsTheCountdown) {
  load(withCountdown({}));
  seconds(5);
  // After five seconds the first countdown has been running for about one.
  ASSERT_TRUE(gc->timer_go->activeSelf());
  setSpeed(0.75f);
  frames(2);
  EXPECT_FALSE(gc->timer_go->activeSelf());
  EXPECT_EQ(gc->timer_game_over, 0);
  setSpeed(0);
  seconds(3.5f);
  EXPECT_FALSE(gc->isFinish) << "the timer starts again from zero";
  EXPECT_FALSE(gc->timer_go->activeSelf());
  seconds(1);
  EXPECT_TRUE(gc->timer_go->activeSelf()) << "and the countdown restarts from its first digit";
  // That makes 3.5 + 1 + 2.5 = 7 s since the stop: four of standing, then three digits not quite
  // run out. A countdown resumed from where it was cancelled would have ended the run about a
  // second earlier.
  seconds(2.5f);
  EXPECT_FALSE(gc->isFinish);
  seconds(1);
  EXPECT_TRUE(gc->isFinish);
}

TEST_F(RunLoop, ThePauseStopsTheGameOverTimer) {
  load(withCountdown({}));
  seconds(2);
  gc->PauseGame(true);
  // The held value is read one frame after the pause begins, so a change made in that frame does
  // not count against it.
  frames(1);
  float held = gc->timer_game_over;
  seconds(10);
  EXPECT_EQ(gc->timer_game_over, held);
  EXPECT_FALSE(gc->timer_go->activeSelf());
}

TEST_F(RunLoop, AnEmptyTankAndAStoppedCarEndTheRun) {
  store.setInt("upgrades00", 0);
  load();
  // Not quite zero, yet the run ends below: so small a rest counts as an empty tank.
  gc->gaz = 0.01f;
  gc->nitro = 0;
  setSpeed(0.31f);
  frames(3);
  EXPECT_FALSE(gc->isFinish) << "still rolling";
  // The limit lies between 0.31 and 0.3: a car at 0.3 counts as stopped.
  setSpeed(0.3f);
  frames(1);
  EXPECT_TRUE(gc->isFinish);
  EXPECT_EQ(store.getInt("days"), 1);
  EXPECT_TRUE(obj("score_menu").activeSelf());
}

TEST_F(RunLoop, RaceAndFreeRideNeverEmptyTheTank) {
  for (RunOptions o : {RunOptions{.isRace = true}, RunOptions{.isFreeRide = true}}) {
    load(o);
    car->gas = true;
    // Story car 0 would burn 0.25 * 20 = 5 units in this time, far more than the single unit in
    // the tank.
    seconds(20);
    EXPECT_FLOAT_EQ(gc->gaz, 1);
    EXPECT_FALSE(gc->isFinish);
  }
}

TEST_F(RunLoop, DistanceScoreBehindTheStartAndPastTheFinish) {
  struct Case {
    int car;
    float x;
    int expected;
  };
  // Start at 10, finish at 110: the full award is 2 x (car x 1000 + 1000).
  const Case cases[] = {
      {0, 10, 0}, {0, 60, 1000}, {0, 110, 2000}, {0, 0, -200}, {0, 160, 3000}, {8, 110, 18000}, {3, 35, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "car " << c.car << " at " << c.x);
    load({.cur_car = c.car, .carX = 10, .finishX = 110});
    moveCar(c.x);
    frames(1);
    EXPECT_EQ(gc->sc_dist, c.expected);
    frames(1);
    EXPECT_EQ(gc->score, c.expected) << "the score is taken at the top of the next frame";
  }
}

TEST_F(RunLoop, TheBestSpeedIsKeptAfterBraking) {
  load({.cur_car = 2});
  setSpeed(12.9f);
  frames(1);
  // Speed 12.9 times (car 2 + 1) is 38.7, cut to 38 before it is doubled.
  EXPECT_EQ(gc->sc_speed, 2 * 38);
  setSpeed(3);
  frames(5);
  EXPECT_EQ(gc->sc_speed, 76);
  setSpeed(20);
  frames(1);
  EXPECT_EQ(gc->sc_speed, 120);
}

TEST_F(RunLoop, DestructionScoreStopsAtTheEnd) {
  load({.cur_car = 4});
  gc->ScoreUpDest();
  gc->ScoreUpDest();
  EXPECT_EQ(gc->sc_dest, 20);
  gc->Finish(1);
  gc->ScoreUpDest();
  EXPECT_EQ(gc->sc_dest, 20);
  // Kills are still counted after the end, unlike destruction points.
  gc->KillZombie();
  EXPECT_EQ(gc->killed_zombies, 1);
}

TEST_F(RunLoop, AmmoNeverGoesBelowZero) {
  store.setInt("upgrades03", 1);
  load();
  // Upgrade level 1 gives ten rounds, so the last two calls find none left.
  for (int i = 0; i < 12; ++i) gc->Ammo();
  EXPECT_EQ(gc->ammo, 0);
}

TEST_F(RunLoop, AFinishAtTheStartGivesNoDistanceScoreAndOneError) {
  Log::Capture log;
  // Start and finish coincide, so the share of the way would divide by zero.
  load({.carX = 50, .finishX = 50});
  moveCar(70);
  frames(10);
  EXPECT_EQ(gc->sc_dist, 0);
  EXPECT_EQ(gc->dist_ui, 0);
  // Ten frames meet the same fault, but it is reported once per run.
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains(LogLevel::Error, "finish"));
  EXPECT_FLOAT_EQ(gc->_pos_market, 200);
}

// A broken car (NaN or a wild value from its physics) must not make the int score undefined: the
// part is clamped (NaN scores nothing), one error is logged, and the run goes on.
TEST_F(RunLoop, NonFiniteOrHugeCarValuesScoreClampedWithOneError) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float x, speed;
    int dist, best;  // sc_dist, sc_speed after the bad frames
  } cases[] = {
      {"NaN position and speed", nan, nan, 0, 0},
      {"infinite position and speed", inf, inf, GameController::kMaxPoints, GameController::kMaxPoints},
      {"huge position and speed", 3e12f, 4e12f, GameController::kMaxPoints, GameController::kMaxPoints},
      {"huge negative position", -3e12f, 0, -GameController::kMaxPoints, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Capture log;
    load({.cur_car = 8, .carX = 10, .finishX = 110});
    // The bad values go in after a sound start, so it is the per-frame scoring that has to cope
    // with them.
    moveCar(c.x);
    setSpeed(c.speed);
    frames(5);
    EXPECT_EQ(gc->sc_dist, c.dist);
    EXPECT_EQ(gc->sc_speed, c.best);
    // The total is the sum of the clamped parts, so with both at the limit it reaches twice
    // kMaxPoints.
    EXPECT_EQ(gc->score, c.dist + c.best);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "score"));
    // Sound values afterwards score as before.
    moveCar(60);
    setSpeed(0);
    frames(1);
    // Car 8 at 60 is half way from 10 to 110: 0.5 * 2 * 9000 = 9000. The bad frames left nothing
    // behind in the distance part.
    EXPECT_EQ(gc->sc_dist, 2 * 4500);
  }
}

TEST_F(RunLoop, GaugeNeedles) {
  store.setInt("upgrades00", 2);
  store.setInt("upgrades01", 1);
  load();
  gc->isPause = false;
  setSpeed(50);
  frames(1);
  EXPECT_FLOAT_EQ(gc->arrow_speed->transform().localRotation(), -90);
  // Level 2 means three units of fuel and the needle turns 18 degrees per unit: 55 - 54 = 1. One
  // unit of nitro at 22 degrees leaves 33.
  EXPECT_FLOAT_EQ(gc->arrow_gaz->transform().localRotation(), 55 - 18 * 3);
  EXPECT_FLOAT_EQ(gc->arrow_nitro->transform().localRotation(), 55 - 22 * 1);
}
