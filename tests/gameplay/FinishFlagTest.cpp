// The finish flag: it registers itself, and in race mode a crossing car's clock stops (the
// standings take the place); outside race mode, or for anything but a car, it does nothing.
#include <chrono>

#include "RunFixture.h"
#include "gameplay/carController.h"
#include "platform/physics/BoxCollider2D.h"

using namespace um;
using namespace um::test;

namespace {

class FinishFlag : public RunFixture {
 protected:
  // A car's chassis as the flag sees it; kept inactive so that no driving code runs.
  void addCrossingCar(Scene& s, const char* tag) {
    auto& o = s.createObject("crossing");
    o.setActive(false);
    o.tag = tag;
    crossing = &o.addComponent<carController>();
    crossing->startDate = -75;  // started 75 s of real time before the launch
    chassis = &o.addComponent<BoxCollider2D>();
  }
  void cross() { obj("finish").getComponent<um::Finish>()->onTriggerEnter2D(*chassis); }

  carController* crossing = nullptr;
  BoxCollider2D* chassis = nullptr;
};

}  // namespace

TEST_F(FinishFlag, ARaceCarCrossingStopsItsClock) {
  RunOptions o;
  o.isRace = true;
  o.extra = [this](Scene& s, GameController&) { addCrossingCar(s, "Player"); };
  load(o);
  EXPECT_TRUE(obj("finish").getComponent<um::Finish>()->isRace);
  cross();
  EXPECT_GE(crossing->curDate, std::chrono::seconds(75));
  EXPECT_LT(crossing->curDate, std::chrono::seconds(80));
  EXPECT_FALSE(gc->isFinish) << "the run itself ends from the car's side";
}

TEST_F(FinishFlag, OutsideRacesOrForOtherObjectsItDoesNothing) {
  struct Case {
    const char* what;
    bool race;
    const char* tag;
  };
  for (const Case& c : {Case{"story run", false, "Player"}, Case{"a zombie in a race", true, "Zombie"}}) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.isRace = c.race;
    o.extra = [this, tag = c.tag](Scene& s, GameController&) { addCrossingCar(s, tag); };
    load(o);
    cross();
    EXPECT_EQ(crossing->curDate.count(), 0);
  }
}
