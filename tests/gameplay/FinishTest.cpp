// The end of a run: payment, unlocks, the day counter and the panels, in every variant.
#include "RunFixture.h"
#include "platform/services/Haptics.h"

using namespace um;
using namespace um::test;

namespace {

// Ends runs through GameController::Finish and compares the store, the controller and the panels
// afterwards. Result 0 is a win, 1 and 2 are losses. The store outlives a load(), so a test that
// plays several runs has to reset the keys it checks.
class RunEnd : public RunFixture {
 protected:
  // A run with money 1000 whose score has reached `score` when it ends.
  void endWith(int result, int score, const RunOptions& o = {}) {
    store.setInt("total_score", 1000);
    load(o);
    // Set after load() and directly before Finish(), with no frame in between, so the score that
    // is paid is exactly this one.
    gc->score = score;
    gc->Finish(result);
  }
  bool active(const std::string& name) { return obj(name).activeSelf(); }
  bool unlockCarShown(int i) { return gc->unlock_cars[static_cast<size_t>(i)]->activeSelf(); }
};

// Takes the place of the device's vibration and counts the pulses asked for.
class CountingHaptics : public Haptics {
 public:
  void heavyImpact() override { ++pulses; }
  int pulses = 0;
};

}  // namespace

TEST_F(RunEnd, AStoryWinByCar) {
  struct Case {
    int car;
    bool unlocksCar, unlocksRace, unlocksFreeRide;
  };
  // Cars 0 to 7 open the next car, and car 0 opens race mode as well. Car 8 has no successor, so
  // winning with it opens free ride instead.
  const Case cases[] = {{0, true, true, false}, {3, true, false, false}, {7, true, false, false}, {8, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "car " << c.car);
    // Keys left by the previous pass would spoil the hasKey checks: car 0 leaves "race" behind,
    // and car 3 expects it to be absent.
    store.deleteAll();
    store.setInt("open_cars", c.car);
    store.setInt("curCar", c.car);
    store.setInt("days", 5);
    // Seeded so that its absence after an unlock proves it was deleted, not just never written.
    store.setFloat("pos_market_save", -50);
    endWith(0, 2500, {.cur_car = c.car});

    EXPECT_TRUE(gc->isFinish);
    EXPECT_EQ(gc->result(), 0);
    EXPECT_EQ(gc->total_score, 3500);
    EXPECT_EQ(store.getInt("total_score"), 3500);
    EXPECT_EQ(store.getInt("isShowMap"), 1);
    EXPECT_EQ(store.getInt("days"), 6);
    EXPECT_EQ(gc->days, 6);
    EXPECT_TRUE(active("score_menu"));
    EXPECT_EQ(active("unlock_menu"), c.unlocksCar);
    // The picture carries the index of the car just driven, not of the one it opens: a win with
    // car 3 shows picture 3 and stores open_cars 4.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(unlockCarShown(i), c.unlocksCar && i == c.car) << "picture " << i;
    EXPECT_EQ(store.getInt("open_cars"), c.unlocksCar ? c.car + 1 : c.car);
    EXPECT_EQ(store.getInt("curCar"), c.unlocksCar ? c.car + 1 : c.car);
    EXPECT_EQ(store.hasKey("pos_market_save"), !c.unlocksCar) << "a new car starts without a best marker";
    EXPECT_EQ(active("unlock_menu_race"), c.unlocksRace);
    EXPECT_EQ(store.hasKey("race"), c.unlocksRace);
    EXPECT_EQ(active("unlock_menu_freeride"), c.unlocksFreeRide);
    EXPECT_EQ(store.getInt("freeride"), c.unlocksFreeRide ? 1 : 0);
  }
}

TEST_F(RunEnd, AFreeRideWinPaysAndCountsButUnlocksNothing) {
  // The newest open car is also the one driven, the state in which a story win opens the next.
  // Only the free ride mode keeps it at 2 here.
  store.setInt("open_cars", 2);
  endWith(0, 700, {.isFreeRide = true, .cur_car = 2});
  EXPECT_EQ(store.getInt("total_score"), 1700);
  EXPECT_EQ(store.getInt("days"), 1);
  EXPECT_FALSE(store.hasKey("isShowMap"));
  EXPECT_EQ(store.getInt("open_cars"), 2);
  EXPECT_FALSE(store.hasKey("curCar"));
  EXPECT_FALSE(active("unlock_menu"));
  EXPECT_TRUE(active("score_menu"));
  EXPECT_TRUE(store.hasKey("pos_market_save"));
}

TEST_F(RunEnd, LossesPayStoreTheMarkerAndCountTheDay) {
  for (int result : {1, 2}) {
    SCOPED_TRACE(result);
    store.deleteAll();
    store.setInt("open_cars", 4);
    endWith(result, 450, {.cur_car = 4});
    EXPECT_TRUE(gc->isFinish);
    EXPECT_EQ(gc->result(), result);
    EXPECT_EQ(store.getInt("total_score"), 1450);
    EXPECT_TRUE(store.hasKey("pos_market_save"));
    EXPECT_EQ(store.getInt("days"), 1);
    EXPECT_EQ(store.getInt("killed_zombies"), 0);
    // A zero could also be what a missing key reads as, so the key itself is checked to show that
    // the count was stored.
    EXPECT_TRUE(store.hasKey("killed_zombies"));
    EXPECT_FALSE(store.hasKey("isShowMap"));
    EXPECT_EQ(store.getInt("open_cars"), 4);
    EXPECT_FALSE(active("unlock_menu"));
    EXPECT_TRUE(active("score_menu"));
  }
}

TEST_F(RunEnd, ASecondCallChangesNothing) {
  endWith(1, 300);
  // A second payment would show in the total: it must stay 1000 + 300 = 1300, and the result must
  // stay 1 although a win is reported now.
  gc->score = 5000;
  gc->Finish(0);
  EXPECT_EQ(store.getInt("total_score"), 1300);
  EXPECT_EQ(store.getInt("days"), 1);
  EXPECT_FALSE(store.hasKey("isShowMap"));
  EXPECT_EQ(gc->result(), 1);
}

TEST_F(RunEnd, RaceModePaysNothingAndStoresNothing) {
  store.setInt("days", 3);
  endWith(0, 900, {.isRace = true, .cur_car = 1});
  EXPECT_TRUE(gc->isFinish);
  EXPECT_EQ(gc->total_score, 1000);
  EXPECT_EQ(store.getInt("total_score"), 1000);
  EXPECT_EQ(store.getInt("days"), 3);
  EXPECT_FALSE(store.hasKey("pos_market_save"));
  EXPECT_FALSE(store.hasKey("isShowMap"));
  EXPECT_FALSE(active("score_menu")) << "the race standings show their own panel";
}

TEST_F(RunEnd, TheIntroCountsItsDayOnceAndStaysOpen) {
  store.setInt("days", 0);
  endWith(0, 100, {.isIntro = true});
  gc->KillZombie();
  // The first crossing, inside endWith(), has already counted the day. This one leaves days at 1
  // but still stores the new number of kills.
  gc->Finish(0);
  EXPECT_FALSE(gc->isFinish);
  EXPECT_TRUE(active("score_menu"));
  EXPECT_EQ(store.getInt("days"), 1);
  EXPECT_EQ(store.getInt("killed_zombies"), 1);
  EXPECT_TRUE(store.hasKey("pos_market_save"));
  EXPECT_EQ(store.getInt("total_score"), 1000) << "the intro pays nothing";

  gc->KillZombie();
  gc->Finish(0);  // the car rolls through the flag again
  EXPECT_EQ(store.getInt("days"), 1);
  EXPECT_EQ(gc->days, 1);
  EXPECT_EQ(store.getInt("killed_zombies"), 2);
}

TEST_F(RunEnd, AnIntroThatStopsOrRunsDryEndsWithItsDayCountedAndNoCountdown) {
  for (int result : {1, 2}) {
    SCOPED_TRACE(result);
    // Back to zero on each pass, so that the 1 expected below comes from this run and not from the
    // one before.
    store.setInt("days", 0);
    endWith(result, 100, {.isIntro = true});
    EXPECT_TRUE(active("score_menu"));
    EXPECT_TRUE(gc->isFinish);
    EXPECT_EQ(store.getInt("days"), 1) << "the next new game goes to the garage";
    EXPECT_EQ(store.getInt("total_score"), 1000) << "the intro pays nothing";
    setSpeed(0);
    seconds(8);
    EXPECT_FALSE(active("timer_go")) << "no countdown after the end";
    // Reports the other kind of loss after the first, 2 after 1 and 1 after 2; the day must not be
    // counted twice.
    gc->Finish(result == 1 ? 2 : 1);
    EXPECT_EQ(store.getInt("days"), 1);
  }
  // After reaching the flag a stopped car raises no countdown either.
  store.setInt("days", 0);
  // Unlike a loss, reaching the flag leaves isFinish false in the intro, so isFinish alone cannot
  // be what keeps the countdown away here.
  endWith(0, 100, {.isIntro = true});
  setSpeed(0);
  seconds(8);
  EXPECT_FALSE(active("timer_go"));
  gc->Finish(2);
  EXPECT_EQ(store.getInt("days"), 1);
}

TEST_F(RunEnd, TheEditorShowsTheEndScreenWithoutRewards) {
  // Both flags are set: a plain free ride would pay the 800 and count the day, so this shows that
  // the editor flag wins.
  endWith(0, 800, {.isFreeRide = true, .isEditor = true});
  EXPECT_FALSE(gc->isFinish);
  EXPECT_TRUE(active("score_menu"));
  EXPECT_EQ(store.getInt("total_score"), 1000);
  EXPECT_FALSE(store.hasKey("days"));
  EXPECT_FALSE(store.hasKey("pos_market_save"));
}

TEST_F(RunEnd, AWinLaunchesAFireworkAtTheCamera) {
  int made = 0;
  Ref<SceneObject> last;
  RunOptions o;
  o.extra = [&](Scene& s, GameController& g) {
    auto& cam = s.createObject("camera");
    cam.tag = "MainCamera";
    // Away from the origin, so a firework launched at a default position would fail the checks
    // below.
    cam.transform().setPosition({42, 7, -10});
    g.firework = Template{"firework", [&](SceneObject& root) {
                            ++made;
                            last = &root;
                          }};
  };
  load(o);
  gc->Finish(1);
  EXPECT_EQ(made, 0);
  // The same options build a fresh camera and firework for the second run, while `made` carries on
  // from the loss, which launched none.
  load(o);
  gc->Finish(0);
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(last);
  EXPECT_FLOAT_EQ(last->transform().position().x, 42);
  EXPECT_FLOAT_EQ(last->transform().position().y, 7);
}

TEST_F(RunEnd, VibrationFollowsTheSetting) {
  CountingHaptics haptics;
  engine.provide<Haptics>(&haptics);
  load();
  gc->PlayVibrate();
  EXPECT_EQ(haptics.pulses, 1);
  // The first run pulsed without this test setting the key. With 0 stored and a new run loaded,
  // the counter has to stay at 1.
  store.setInt("o_vibrate", 0);
  load();
  gc->PlayVibrate();
  EXPECT_EQ(haptics.pulses, 1);
}

TEST_F(RunEnd, NoHapticsMeansNoPulse) {
  load();
  gc->PlayVibrate();  // nothing to pulse, nothing breaks
  SUCCEED();
}
