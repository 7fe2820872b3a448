// The countdowns: the game-over countdown (3, 2, 1 with a beep each, then the run ends with result
// 2) and the race start countdown (3, 2, 1, then the cars may go), both in game time.
#include <memory>
#include <vector>

#include "RunFixture.h"
#include "gameplay/TimerGameOver.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using namespace um;
using namespace um::test;

namespace {

// Drives a TimerGameOver inside a loaded run and checks the digit it shows, when it beeps and what
// it does at zero. Each test builds the countdown in RunOptions::extra, which fills `timer`, so
// load() has to run before `timer` is used. Activating the object starts the count, and stepping
// frames or seconds moves it on.
class Countdown : public RunFixture {
 protected:
  Countdown() { engine.emplaceSystem<AudioSystem>(AudioOptions{AudioOptions::Mode::Off}); }

  // A countdown on its own object, inactive until the test shows it.
  TimerGameOver& addCountdown(Scene& s, bool endsInStart) {
    auto& o = s.createObject(endsInStart ? "race_start" : "countdown");
    // Inactive before its components go on, so nothing counts during load() and each test picks
    // the moment the three seconds begin.
    o.setActive(false);
    auto& src = o.addComponent<AudioSource>();
    // With playOnAwake off, a beep heard after activation comes from the countdown and not from
    // the source starting itself.
    src.playOnAwake = false;
    auto& t = o.addComponent<TimerGameOver>();
    t.txt = &o.addComponent<ui::Text>();
    t.beep = beep;
    t.endsInStart = endsInStart;
    return t;
  }
  std::string digit(TimerGameOver& t) { return t.txt->text; }
  bool beeping(TimerGameOver& t) { return t.getComponent<AudioSource>()->isPlaying(); }

  AudioClipRef beep = AudioClip::fromFloat("beep", std::vector<float>(4410, 0.5f), 1, 44100);  // 0.1 s
  TimerGameOver* timer = nullptr;
};

}  // namespace

TEST_F(Countdown, CountsThreeTwoOneWithBeepsThenEndsTheRun) {
  RunOptions o;
  o.extra = [this](Scene& s, GameController&) { timer = &addCountdown(s, false); };
  load(o);
  timer->gameObject().setActive(true);
  // Read before any frame has run: showing the object is enough to set the digit.
  EXPECT_EQ(digit(*timer), "3");
  frames(1);
  EXPECT_TRUE(beeping(*timer));
  seconds(0.5f);
  EXPECT_EQ(digit(*timer), "3");
  EXPECT_FALSE(beeping(*timer)) << "a short beep, not a tone";
  // About 1.07 s in all, just past the first second and still inside the 0.1 s beep that comes
  // with the 2.
  seconds(0.55f);
  EXPECT_EQ(digit(*timer), "2");
  EXPECT_TRUE(beeping(*timer));
  seconds(1);
  EXPECT_EQ(digit(*timer), "1");
  EXPECT_FALSE(gc->isFinish);
  seconds(1);
  EXPECT_TRUE(gc->isFinish);
  EXPECT_EQ(gc->result(), 2);
  EXPECT_FALSE(timer->gameObject().activeSelf());
}

TEST_F(Countdown, WaitsWhileThePauseHoldsTime) {
  RunOptions o;
  o.extra = [this](Scene& s, GameController&) { timer = &addCountdown(s, false); };
  load(o);
  timer->gameObject().setActive(true);
  gc->PauseGame(true);
  // More than three times the whole count, yet the digit stays at 3 because held time does not
  // pass for the countdown.
  seconds(10);
  EXPECT_EQ(digit(*timer), "3");
  EXPECT_FALSE(gc->isFinish);
  gc->PauseGame(false);
  seconds(3.2f);
  EXPECT_TRUE(gc->isFinish);
}

TEST_F(Countdown, ShowingItAgainStartsFromThree) {
  RunOptions o;
  o.extra = [this](Scene& s, GameController&) { timer = &addCountdown(s, false); };
  load(o);
  timer->gameObject().setActive(true);
  seconds(2.2f);
  EXPECT_EQ(digit(*timer), "1");
  timer->gameObject().setActive(false);
  // Only about 0.8 s of the count was left, so a countdown that went on while hidden would have
  // ended the run here.
  seconds(3);
  EXPECT_FALSE(gc->isFinish) << "a hidden countdown does not end the run";
  timer->gameObject().setActive(true);
  EXPECT_EQ(digit(*timer), "3");
}

TEST_F(Countdown, TheRaceStartReleasesTheCars) {
  RunOptions o;
  o.isRace = true;
  o.extra = [this](Scene& s, GameController&) { timer = &addCountdown(s, true); };
  load(o);
  timer->gameObject().setActive(true);
  // 2.9 s and then 0.2 s put the two checks on either side of the three second mark.
  seconds(2.9f);
  EXPECT_FALSE(gc->isStart);
  EXPECT_EQ(digit(*timer), "1");
  seconds(0.2f);
  EXPECT_TRUE(gc->isStart);
  EXPECT_FALSE(timer->gameObject().activeSelf());
  EXPECT_FALSE(gc->isFinish);
}
