// The ways from the garage into the other modes, as a player takes them: the race and free-ride
// buttons open their panels (or the locked ones), a race or a free-ride level starts from its list,
// and a free ride runs to its finish and comes back to the garage.
#include "GarageFixture.h"
#include "gameplay/GameController.h"
#include "menus/MapMenuController.h"

namespace um::test {
namespace {

class GarageModes : public GarageFixture {
 protected:
  // The finish flag moved to a few metres ahead of the car's start: a whole free-ride level is
  // too long a drive for a test, the way over the flag is the same.
  void finishAhead(float metres) {
    GameController* gc = GameController::instance.get();
    Vec3 car = gc->_car->transform().position();
    gc->_finish->transform().setPosition({car.x + metres, car.y - 1, 0});
    gc->_pos_fin = car.x + metres;
  }
  // A tap on a control given by its path (names repeat between panels).
  void tap(const std::string& path) {
    SceneObject* o = nullptr;
    for (SceneObject* root : engine.activeScene().objects())
      if (!root->parent())
        if ((o = root->find(path))) break;
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    Vec2 at = o->getComponent<ui::RectTransform>()->screenRect().center();
    for (int i = 0; i < 3; ++i) {
      pointer(at, true);
      frames(1);
    }
    pointer(at, false);
    frames(1);
  }
};

TEST_F(GarageModes, ALockedModeOpensItsLockedPanel) {
  struct Case {
    int game_mode;
    const char* button;
    const char* panel;
  };
  for (const Case& c : {Case{1, "LoadLevel4", "RaceLocked"}, Case{2, "StartFreeRide", "FreeRideLocked"}}) {
    SCOPED_TRACE(c.button);
    store.deleteAll();
    store.setInt("game_mode", c.game_mode);
    load();
    EXPECT_TRUE(find(c.button).find("Lock")->activeSelf());
    click(c.button);
    EXPECT_TRUE(shown(c.panel));
    EXPECT_EQ(engine.activeSceneIndex(), 2);
  }
}

TEST_F(GarageModes, ARaceStartsFromTheRaceList) {
  store.setInt("game_mode", 1);
  store.setInt("open_cars", 2);
  store.setInt("open_race_levels", 1);
  load();
  EXPECT_FALSE(find("LoadLevel4").find("Lock")->activeSelf());
  click("LoadLevel4");
  ASSERT_TRUE(shown("RacePanel"));
  click("Race3");  // still locked: nothing happens
  EXPECT_EQ(engine.activeSceneIndex(), 2);
  click("Race2");
  EXPECT_EQ(store.getInt("cur_race"), 1);
  EXPECT_EQ(engine.activeSceneName(), "Race");
}

TEST_F(GarageModes, AFreeRideRunsFromTheGarageToItsFinishAndBack) {
  store.setInt("game_mode", 2);
  store.setInt("open_cars", 8);
  store.setInt("freeride", 1);
  store.setInt("curCar", 3);
  store.setInt("total_score", 1000);
  store.setInt("days", 12);
  load();
  click("StartFreeRide");
  ASSERT_TRUE(shown("FreeRidePanel"));
  click("FreeLevel2");
  frames(1);
  ASSERT_EQ(engine.activeSceneName(), "FreeRide");
  EXPECT_EQ(store.getInt("free_level"), 10);
  fitCanvases();
  GameController* gc = GameController::instance.get();
  ASSERT_TRUE(gc && gc->isFreeRide);
  EXPECT_EQ(gc->cur_car, 3);
  EXPECT_TRUE(engine.activeScene().findByName("level_free_1"));

  finishAhead(12);
  input->setButtonHeld("Gas", true);
  for (int i = 0; i < 600 && !gc->isFinish; ++i) frames(1);
  input->setButtonHeld("Gas", false);
  ASSERT_TRUE(gc->isFinish);
  EXPECT_EQ(gc->result(), 0);
  EXPECT_EQ(store.getInt("total_score"), 1000 + gc->score);
  EXPECT_GT(gc->score, 0);
  EXPECT_EQ(store.getInt("days"), 13);
  EXPECT_FALSE(store.hasKey("isShowMap")) << "a free ride asks for no map";
  EXPECT_EQ(store.getInt("open_cars"), 8);
  ASSERT_TRUE(shown("ScoreMenu"));

  const int paid = store.getInt("total_score");
  tap("ScoreMenu/Panel/Garage");
  frames(1);
  ASSERT_EQ(engine.activeSceneIndex(), 2);
  fitCanvases();
  frames(1);
  EXPECT_FALSE(shown("panel_map"));
  EXPECT_EQ(MainMenuManager::instance->total_score, paid);
}

}  // namespace
}  // namespace um::test
