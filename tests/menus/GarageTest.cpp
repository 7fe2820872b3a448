// The garage's start from the store: the first-start fuel level, the clamped stored values, the
// mode controls, and the way out to a run and back.
#include "GarageFixture.h"
#include "gameplay/GameController.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

using namespace um;
using namespace um::test;

namespace {
class Garage : public GarageFixture {};
}  // namespace

// A first start finds an empty store, so the garage writes one key itself, upgrades00 = 1, for car
// 0 and kind 0. The test reads that level back from the store and from the manager of the same
// visit, then loads again with 0 stored to show that an existing key wins over the default.
TEST_F(Garage, FirstStartWritesFuelLevelOneForTheFirstCarOnce) {
  MainMenuManager& m = load();
  EXPECT_EQ(store.getInt("upgrades00"), 1);
  EXPECT_EQ(m.upgrades[0][0], 1) << "read back in the same visit";
  // The price shown is for the step after the stored level: with level 1 it is 250, with level 0,
  // checked at the end of this test, it is 100.
  EXPECT_EQ(price(0), "250<color=lime> $</color>") << "the next fuel level is the second";
  EXPECT_EQ(m.total_score, 0);
  EXPECT_FALSE(m.openRace);
  EXPECT_FALSE(m.openFreeRide);
  for (int car = 0; car < MainMenuManager::kCars; ++car)
    for (int kind = 0; kind < MainMenuManager::kKinds; ++kind) {
      // Car 0 with kind 0 is the one pair a first start raises to 1, checked above; the other
      // pairs must stay at 0.
      if (car == 0 && kind == 0) continue;
      EXPECT_EQ(m.upgrades[car][kind], 0) << car << kind;
    }
  EXPECT_TRUE(shown("Play"));
  EXPECT_FALSE(shown("LockCar"));
  EXPECT_FALSE(shown("PreviousScreen"));

  // Only an absent key is written: a stored level, even 0, is kept.
  store.setInt("upgrades00", 0);
  load();
  EXPECT_EQ(store.getInt("upgrades00"), 0);
  EXPECT_EQ(price(0), "100<color=lime> $</color>");
}

// Puts one bad value at a time into an otherwise empty store. The columns a row does not aim at
// therefore hold the first-start state: no extra cars, mode 0, fuel level 1, carousel on page 0.
TEST_F(Garage, StoredValuesOutOfRangeAreClampedWithOneErrorEach) {
  struct Case {
    const char* key;
    int stored;
    int open_cars, game_mode, fuel;  // what the garage then holds
    int page;                        // where the carousel opens
  };
  // open_cars 40 is held as 8 and the carousel opens on page 8; game_mode 7 is held as 2. For
  // upgrades00, 99 becomes 5 and -4 becomes 0, not 1, because the key exists and the first-start
  // level is not written over it.
  const Case cases[] = {
      {"open_cars", 40, 8, 0, 1, 8},
      {"open_cars", -3, 0, 0, 1, 0},
      {"game_mode", 7, 0, 2, 1, 0},
      {"game_mode", -1, 0, 0, 1, 0},
      {"upgrades00", 99, 0, 0, 5, 0},
      {"upgrades00", -4, 0, 0, 0, 0},
      {"curCar", 1000, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    store.deleteAll();
    store.setInt(c.key, c.stored);
    // The capture has to exist before load(), since the errors it counts are logged while the
    // garage starts.
    Log::Capture log;
    MainMenuManager& m = load();
    EXPECT_EQ(m.open_cars, c.open_cars) << c.key << " " << c.stored;
    EXPECT_EQ(m.game_mode, c.game_mode) << c.key << " " << c.stored;
    EXPECT_EQ(m.upgrades[0][0], c.fuel) << c.key << " " << c.stored;
    EXPECT_EQ(carousel()._currentPage, c.page) << c.key << " " << c.stored;
    EXPECT_EQ(log.count(LogLevel::Error), 1) << c.key << " " << c.stored;
    EXPECT_TRUE(log.contains(LogLevel::Error, c.key)) << c.key;
    // Clamping changes what the manager holds, not the store: 40 is still 40 there after the
    // garage has used 8.
    EXPECT_EQ(store.getInt(c.key), c.stored) << "the stored value is left as it is";
  }
}

// One control belongs to one mode, except ChooseCar, which modes 1 and 2 share and mode 0 hides.
// The store is not emptied between rows because each row overwrites the single key it uses.
TEST_F(Garage, TheModeShowsItsControls) {
  struct Case {
    int game_mode;
    bool story, race, freeRide, shared;
  };
  const Case cases[] = {
      {0, true, false, false, false},
      {1, false, true, false, true},
      {2, false, false, true, true},
  };
  for (const Case& c : cases) {
    store.setInt("game_mode", c.game_mode);
    load();
    EXPECT_EQ(shown("StoryMode"), c.story) << c.game_mode;
    EXPECT_EQ(shown("LoadLevel4"), c.race) << c.game_mode;
    EXPECT_EQ(shown("StartFreeRide"), c.freeRide) << c.game_mode;
    EXPECT_EQ(shown("ChooseCar"), c.shared) << c.game_mode;
  }
}

// open_cars counts from 0, so 1 means the second car is unlocked. That alone opens race, with no
// separate race key stored.
TEST_F(Garage, ASecondUnlockedCarUnlocksRace) {
  store.setInt("open_cars", 1);
  EXPECT_TRUE(load().openRace);
}

TEST_F(Garage, MoneyAndDayComeFromTheStore) {
  store.setInt("total_score", 1234);
  store.setInt("days", 5);
  load();
  frames(2);
  EXPECT_EQ(find("Money").getComponentInChildren<ui::Text>()->text, "1234<color=lime> $</color>");
  EXPECT_EQ(find("Days").getComponentInChildren<ui::Text>()->text, "Day 5");
}

TEST_F(Garage, PlayStartsTheStoryRunWhoseGarageButtonComesBack) {
  store.setInt("total_score", 300);
  load();
  click("Play");
  frames(1);
  ASSERT_EQ(engine.activeSceneName(), "Game");
  ASSERT_TRUE(GameController::instance);
  EXPECT_EQ(GameController::instance->cur_car, 0);
  EXPECT_FLOAT_EQ(GameController::instance->gaz, 2) << "fuel level 1 gives a budget of 2";
  // Ends the run directly, so the test needs no driving to reach the end screen.
  GameController::instance->Finish(1);
  frames(1);
  // The end screen's own "Garage" control.
  SceneObject* garage = nullptr;
  // The name alone is not enough to pick the control, so the object must also be active in its
  // hierarchy and carry a Button.
  for (SceneObject* o : engine.activeScene().objects())
    if (o->name == "Garage" && o->activeInHierarchy() && o->getComponent<ui::Button>()) garage = o;
  ASSERT_NE(garage, nullptr);
  fitCanvases();
  frames(1);
  garage->getComponent<ui::Button>()->press();
  frames(1);
  EXPECT_EQ(engine.activeSceneName(), "Garage");
  EXPECT_EQ(engine.activeSceneIndex(), 2);
}

TEST_F(Garage, RaceAndFreeRideScenesThatDoNotExistAreLoggedAndChangeNothing) {
  store.setInt("game_mode", 2);
  load();
  Log::Capture log;
  // The free-ride button opens the level list now; the operation behind its levels is this one.
  MainMenuManager::instance->StartFreeRide(0);
  frames(1);
  EXPECT_EQ(store.getInt("free_level"), 0);
  // The level started is 0, so its number alone says little about whether it was written; hasKey
  // shows that the key is there.
  EXPECT_TRUE(store.hasKey("free_level"));
  if (!engine.findScene(5)) {
    EXPECT_TRUE(log.contains(LogLevel::Error, "build index 5"));
    EXPECT_EQ(engine.activeSceneName(), "Garage");
  } else {
    EXPECT_EQ(engine.activeSceneIndex(), 5);
  }
}

// Walks both ways through the reset menu: CloseReset must leave the score at 900, and ClearAllSave
// must delete the keys and reopen the garage.
TEST_F(Garage, ResetDeletesEveryKeyAndOpensTheGarageAsOnAFirstStart) {
  store.setInt("total_score", 900);
  store.setInt("open_cars", 4);
  store.setInt("upgrades00", 3);
  load();
  click("Reset");
  ASSERT_TRUE(shown("ResetMenu"));
  click("CloseReset");
  EXPECT_EQ(store.getInt("total_score"), 900) << "cancelled";
  click("Reset");
  click("ClearAllSave");
  frames(2);
  EXPECT_EQ(engine.activeSceneName(), "Garage");
  EXPECT_FALSE(store.hasKey("total_score"));
  EXPECT_FALSE(store.hasKey("open_cars"));
  // The 3 stored above is gone with the other keys, and the reopened garage has written the
  // first-start level 1 again.
  EXPECT_EQ(store.getInt("upgrades00"), 1);
  EXPECT_EQ(MainMenuManager::instance->open_cars, 0);
}

// An upgrade button stacks its icon, kind name, price and level bar; none may cover another (the
// name once sat over the price).
TEST_F(Garage, UpgradeButtonsKeepTheirIconNamePriceAndBarApart) {
  load();
  fitCanvases();
  frames(1);
  for (int kind = 0; kind < MainMenuManager::kKinds; ++kind) {
    SceneObject& b = find("Upgrade" + std::to_string(kind));
    std::vector<std::pair<std::string, ui::Rect>> parts;
    for (const char* name : {"Icon", "Name", "Price", "Bar"}) {
      SceneObject* part = b.find(name);
      ASSERT_NE(part, nullptr) << name;
      parts.emplace_back(name, part->getComponent<ui::RectTransform>()->canvasRect());
    }
    for (size_t i = 0; i < parts.size(); ++i)
      for (size_t j = i + 1; j < parts.size(); ++j) {
        const ui::Rect &a = parts[i].second, &c = parts[j].second;
        // Two rectangles are apart when one ends before the other begins on either axis. Touching
        // edges count as apart: x from 0 to 10 beside x from 10 to 20 passes.
        bool apart = a.xMax() <= c.xMin() || c.xMax() <= a.xMin() || a.yMax() <= c.yMin() || c.yMax() <= a.yMin();
        EXPECT_TRUE(apart) << "upgrade " << kind << ": " << parts[i].first << " covers " << parts[j].first;
      }
  }
}
