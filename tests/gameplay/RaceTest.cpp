// Race standings with scripted cars: CarsManager lines up stand-in cars (a carController on a box,
// no wheels) and the test drives them across the finish flag itself, frame by frame, so every
// place and time is known. Times run on the engine's real time: 1/60 s per test frame.
#include <chrono>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "gameplay/Camera2DFollow.h"
#include "gameplay/CarsManager.h"
#include "gameplay/Race.h"
#include "gameplay/RaceSummary.h"
#include "gameplay/carController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

using namespace um;
using namespace um::test;

namespace {

// Builds a race scene in code, then hands chosen cars to the finish flag and checks the standings,
// times, panel texts, fireworks and stored progress that follow. loadRace writes the preferences
// first and then loads the scene, so the components find their values when they are created. cross
// picks a car by its race number and calls the flag's trigger handler directly, with no physics
// contact. The frames run between load and a crossing make up that car's time. Order and record
// can be checked straight after a crossing, while the panel needs two more frames.
constexpr int kSlots = 4;  // markers, colours and place rows of the scene

// The returned template builds the car later, after this function has ended, so the lambda
// captures both arguments by value. num_car holds the index into the car lists, counted from 0. It
// is not the race number that cross and car() take, which counts from 1.
Template scriptedCar(int index, bool isAI) {
  return {std::string(isAI ? "rival_" : "car_") + std::to_string(index), [index, isAI](SceneObject& root) {
            root.tag = "Player";
            auto& c = root.addComponent<carController>();
            c.isAI = isAI;
            c.num_car = index;
            // cross fetches this collider and passes it to the flag, so a car without one could
            // not finish.
            root.addComponent<BoxCollider2D>();
          }};
}

struct RaceSetup {
  int cur_race = 0;
  int open_race_levels = 0;
  // One line-up per race, picked by cur_race, with the opponents' car indexes. Race 0 has cars 1
  // and 2, which with the player makes three cars.
  std::vector<CarsManager::ItemToDrop> lineUps = {{{1, 2}}, {{3}}, {{4, 5, 6}}};
};

class RaceRun : public RunFixture {
 protected:
  Race& loadRace(const RaceSetup& r = {}) {
    store.setInt("open_cars", 2);
    // The player drives car index 2, the same index as the second opponent of race 0, so a test
    // cannot tell those two apart by num_car alone.
    store.setInt("curCar", 2);
    store.setInt("cur_race", r.cur_race);
    store.setInt("open_race_levels", r.open_race_levels);
    RunOptions o;
    o.isRace = true;
    // With the start at x 0, a car at x 100 is half way.
    o.finishX = 200;
    o.extra = [this, r](Scene& s, GameController& gc) {
      SceneObject& cam = s.createObject("Main Camera");
      cam.tag = "MainCamera";
      cam.addComponent<Camera>();
      gc._cam_follow = &cam.addComponent<Camera2DFollow>();
      // An empty template is enough: fireworks() counts the spawned objects by their name.
      gc.firework = Template{"firework", [](SceneObject&) {}};

      auto& race = s.createObject("Race").addComponent<Race>();
      for (int i = 0; i < kSlots; ++i) {
        auto& m = s.createObject("marker" + std::to_string(i));
        m.addComponent<ui::RectTransform>();
        m.addComponent<ui::Image>();
        // Markers and rows start switched off, so one that is active after loading was switched on
        // by the race code.
        m.setActive(false);
        race.markers.emplace_back(&m);
        auto& row = s.createObject("place" + std::to_string(i));
        race.txt_players.emplace_back(&row.addComponent<ui::Text>());
        race.img_players.emplace_back(&s.createObject("icon", &row).addComponent<ui::Image>());
        row.setActive(false);
        // The red values 10, 20, 30 and 40 differ, so a text's colour tells which car it belongs
        // to: car number n has colors[n - 1].
        race.colors.push_back(Color::rgb8(static_cast<uint8_t>(10 * (i + 1)), 0, 0));
      }
      for (int i = 0; i < 9; ++i)
        race.icons_cars.push_back(std::make_shared<ui::Sprite>(ui::Sprite{"icon" + std::to_string(i)}));
      auto& popup = s.createObject("popup");
      popup.setActive(false);
      race.FinishPopup = &popup;
      for (int i = 0; i < 2; ++i) {
        auto& b = s.createObject("win_next_btn" + std::to_string(i));
        b.setActive(false);
        race.win_next_btn[static_cast<size_t>(i)] = &b;
      }

      auto& cm = s.createObject("CarsManager").addComponent<CarsManager>();
      for (int i = 0; i < 9; ++i) {
        cm.cars.push_back(scriptedCar(i, false));
        cm.AI_Cars.push_back(scriptedCar(i, true));
      }
      // Three levels to match the three default line-ups, which makes race 2 the last one.
      cm.levels.assign(3, Template{"race level", [](SceneObject&) {}});
      cm.LevelsArray = r.lineUps;
    };
    load(o);
    // load has already run the first frame here, so the instance belongs to the new scene and its
    // cars are lined up.
    return *Race::instance;
  }

  // Looked up at each call, because a test that loads several scenes gets a new Race with each of
  // them.
  Race& race() { return *Race::instance; }
  // The number must belong to a car in the race, as the result is dereferenced unchecked.
  carController& car(int number) { return *race().carNumbered(number); }
  void cross(int number) {
    carController& c = car(number);
    obj("finish").getComponent<um::Finish>()->onTriggerEnter2D(*c.getComponent<BoxCollider2D>());
  }
  // Rows count from 0, so place(0) is the winner's row.
  const std::string& place(int i) { return race().txt_players[static_cast<size_t>(i)]->text; }
  int fireworks() {
    int n = 0;
    for (SceneObject* o : engine.activeScene().objects()) n += o->name == "firework";
    return n;
  }
};

}  // namespace

TEST_F(RaceRun, ThePlayerIsNumberOneAndEachCarGetsItsMarkerAndColour) {
  loadRace();
  Race& r = race();
  ASSERT_EQ(r.count_car, 3);
  EXPECT_FALSE(car(1).isAI) << "the opponents were made first, yet the player is number 1";
  EXPECT_EQ(car(1).num_car, 2);
  EXPECT_EQ(car(2).num_car, 1);
  EXPECT_EQ(car(3).num_car, 2);
  for (int i = 0; i < kSlots; ++i) {
    SCOPED_TRACE(i);
    // Three cars for four slots: the fourth marker has to stay off.
    EXPECT_EQ(r.markers[static_cast<size_t>(i)]->activeSelf(), i < 3);
    if (i < 3) {
      EXPECT_EQ(r.markers[static_cast<size_t>(i)]->getComponent<ui::Image>()->color, r.colors[static_cast<size_t>(i)]);
    }
  }
  // Markers follow their cars along the bar: start (x 0) at the left end, half way in the middle,
  // past the finish clamped to the right end.
  car(1).transform().setPosition({0, 0, 0});
  car(2).transform().setPosition({100, 0, 0});
  car(3).transform().setPosition({260, 0, 0});
  // The markers move during the frame, so the new positions show only after one has run.
  frames(1);
  auto markerX = [&](int i) { return r.markers[static_cast<size_t>(i)]->getComponent<ui::RectTransform>()->anchoredPosition.x; };
  // The bar runs from -200 to 200. Car 2 at x 100 of 200 gives 0.5 * 400 - 200 = 0, and car 3 at
  // 260 would give 320 without the clamp.
  EXPECT_FLOAT_EQ(markerX(0), -200);
  EXPECT_FLOAT_EQ(markerX(1), 0);
  EXPECT_FLOAT_EQ(markerX(2), 200);
}

TEST_F(RaceRun, PlacesAndTimesFillInAsTheCarsCross) {
  loadRace();
  // 120 frames of 1/60 s are exactly 2 s; the frame that load ran does not count towards the time.
  frames(120);
  cross(3);  // 2 s after the start
  frames(60);
  cross(1);  // 3 s
  // record lists car numbers in order of crossing, with 0 for a place not taken yet.
  EXPECT_EQ(race().record, (std::vector<int>{3, 1, 0}));
  EXPECT_EQ(race().pos_player_finish, 2);
  EXPECT_FALSE(race().isPlayerWin);
  frames(2);  // the panel comes up, then fills in
  EXPECT_TRUE(race().FinishPopup->activeSelf());
  EXPECT_FALSE(gc->_cam_follow->enabled());
  EXPECT_EQ(gc->txt_game_complete->text, "Finish: 2-nd");
  EXPECT_EQ(place(0), "1: Player         00:02:000");
  EXPECT_EQ(place(1), "2: Player         00:03:000");
  // A car still on the road has its row already, but without a time.
  EXPECT_EQ(place(2), "3: Player");
  EXPECT_EQ(race().txt_players[0]->color, race().colors[2]);
  EXPECT_EQ(race().txt_players[1]->color, race().colors[0]);
  // Car 3 won with car index 2, so the icon follows num_car while the colour above follows the
  // race number.
  EXPECT_EQ(race().img_players[0]->sprite->name, "icon2");
  EXPECT_FALSE(race().txt_players[3]->gameObject().activeSelf()) << "three cars, three places";
  EXPECT_TRUE(race().win_next_btn[0]->activeSelf());
  EXPECT_FALSE(race().win_next_btn[1]->activeSelf());
  EXPECT_EQ(fireworks(), 0);
  EXPECT_EQ(store.getInt("open_race_levels"), 0);

  // Together with the two frames run for the panel this makes 60, which puts the next crossing at
  // exactly 4 s.
  frames(58);
  cross(2);  // 4 s: the panel keeps refreshing after the player's crossing
  frames(1);
  EXPECT_EQ(place(2), "3: Player         00:04:000");
  EXPECT_EQ(race().txt_players[2]->color, race().colors[1]);
  EXPECT_EQ(race().img_players[2]->sprite->name, "icon1");

  auto summary = RaceSummary::current();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->place, 2);
  ASSERT_EQ(summary->finished.size(), 3u);
  EXPECT_EQ(summary->finished[0].number, 3);
  // The summary gives seconds as a double, in finishing order.
  EXPECT_DOUBLE_EQ(summary->finished[0].time, 2.0);
  EXPECT_EQ(summary->finished[2].number, 2);
  EXPECT_DOUBLE_EQ(summary->finished[2].time, 4.0);
}

TEST_F(RaceRun, ACarThatCrossesAgainKeepsItsFirstPlaceAndTime) {
  loadRace();
  frames(60);
  cross(2);
  cross(2);  // a second collider of the same chassis, in the same step
  frames(60);
  cross(2);  // rolled back and came through again
  EXPECT_EQ(race().record, (std::vector<int>{2, 0, 0}));
  // The first crossing came after 60 frames, so the time stays 1000 ms although the last one came
  // at 2000 ms.
  EXPECT_EQ(car(2).curDate, std::chrono::milliseconds(1000));
  cross(1);
  cross(1);
  // The player's repeated crossing must not fill the third place, which still belongs to car 3.
  EXPECT_EQ(race().record, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(race().pos_player_finish, 2);
}

TEST_F(RaceRun, APlayerWhoFinishesLastSeesEveryPlaceAndNoNextRace) {
  loadRace();
  frames(30);
  cross(2);
  cross(3);
  frames(30);
  cross(1);
  frames(2);
  EXPECT_EQ(race().record, (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(gc->txt_game_complete->text, "Finish: 3-rd");
  EXPECT_EQ(place(2), "3: Player         00:01:000");
  EXPECT_TRUE(race().win_next_btn[0]->activeSelf());
  EXPECT_FALSE(race().win_next_btn[1]->activeSelf());
  EXPECT_EQ(fireworks(), 0);
}

TEST_F(RaceRun, APauseStretchesTheTimesAsAWallClockDoes) {
  loadRace();
  frames(60);
  gc->PauseGame(true);
  frames(300);  // five seconds paused
  gc->PauseGame(false);
  frames(60);
  cross(1);
  frames(2);
  // 60 + 300 + 60 = 420 frames, or 7 s: the paused frames count as well.
  EXPECT_EQ(car(1).curDate, std::chrono::milliseconds(7000));
  EXPECT_EQ(place(0), "1: Player         00:07:000");
}

TEST_F(RaceRun, AWinFiresFireworksUnlocksTheNextRaceAndOffersIt) {
  struct Case {
    const char* what;
    int cur_race, open_race_levels;
    int openAfter;
    bool nextOffered;
  };
  // Races count from 0. Winning race 0 raises the stored value from 0 to 1, but leaves it at 1 if
  // race 1 was open already. Winning race 2 has nothing further to open.
  for (const Case& c : {Case{"the highest open race", 0, 0, 1, true}, Case{"an older race", 0, 1, 1, true},
                        Case{"the last race", 2, 2, 2, false}}) {
    SCOPED_TRACE(c.what);
    loadRace({.cur_race = c.cur_race, .open_race_levels = c.open_race_levels});
    frames(30);
    cross(1);
    frames(2);
    EXPECT_TRUE(race().isPlayerWin);
    EXPECT_EQ(gc->txt_game_complete->text, "Finish: 1-st");
    EXPECT_EQ(store.getInt("open_race_levels"), c.openAfter);
    // One and not a running total, because each case loads a new scene.
    EXPECT_EQ(fireworks(), 1);
    // The two buttons exclude each other: the second appears when a next race is offered, the
    // first otherwise.
    EXPECT_EQ(race().win_next_btn[1]->activeSelf(), c.nextOffered);
    EXPECT_EQ(race().win_next_btn[0]->activeSelf(), !c.nextOffered);
  }
}

TEST_F(RaceRun, WinningEveryRaceInTurnOpensThemUpToTheLast) {
  store.setInt("cur_race", 0);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    int open = store.hasKey("open_race_levels") ? store.getInt("open_race_levels") : 0;
    // The race to load is the one that NextLevel stored in the previous round, so the loop also
    // checks that hand-over.
    loadRace({.cur_race = store.getInt("cur_race"), .open_race_levels = open});
    CarsManager* cm = engine.findObjectOfType<CarsManager>();
    EXPECT_EQ(cm->cur_race, r);
    cross(1);
    frames(2);
    EXPECT_EQ(store.getInt("open_race_levels"), r < 2 ? r + 1 : 2) << "no race beyond the last opens";
    cm->NextLevel();  // the next-race control
    EXPECT_EQ(store.getInt("cur_race"), r < 2 ? r + 1 : 2);
  }
}

TEST_F(RaceRun, MoreCarsThanMarkersColoursAndRowsRaceWithoutThem) {
  // Seven cars against four slots, and an opponent whose car index has no icon.
  RaceSetup r;
  // Six opponents and the player make seven cars.
  r.lineUps = {{{0, 1, 2, 3, 4, 5}}};
  loadRace(r);
  ASSERT_EQ(race().count_car, 7);
  // Only nine icons exist, so index 40 is out of range. Car 7 crosses first below, which makes the
  // top row the one that has to cope.
  car(7).num_car = 40;
  // No frame runs between these crossings, so their times are all zero and the call order alone
  // decides the places.
  for (int n : {7, 6, 5, 4, 3, 2, 1}) cross(n);
  frames(3);
  EXPECT_EQ(race().record, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(race().pos_player_finish, 7);
  EXPECT_EQ(gc->txt_game_complete->text, "Finish: 7-th");
  EXPECT_EQ(place(0), "1: Player         00:00:000");
  // Valid numbers here are 1 to 7; 8 and 0 lie just outside on either side and must not add to the
  // record.
  race().FinishCar(8);  // no such car
  race().FinishCar(0);
  EXPECT_EQ(race().record.size(), 7u);
}

TEST(RaceTime, FormatsMinutesSecondsAndMilliseconds) {
  struct Case {
    long long ms;
    const char* text;
  };
  // 67045 ms is 1 min, 7 s and 45 ms. Whole hours drop out, so 3661005 ms shows as 01:01:005, and
  // a negative time shows as zero.
  for (const Case& c : {Case{0, "00:00:000"}, Case{67045, "01:07:045"}, Case{59999, "00:59:999"},
                        Case{3600000 + 61005, "01:01:005"}, Case{-20, "00:00:000"}}) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(Race::FormatTime(std::chrono::milliseconds(c.ms)), c.text);
  }
}
