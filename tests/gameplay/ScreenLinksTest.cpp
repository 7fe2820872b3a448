// What the run shows: the driving buttons' visibility, the texts, the progress markers, the
// low-fuel lamp, the end screen's count, the panels' texts and the rating prompt.
#include <cmath>
#include <cstdlib>
#include <limits>

#include "RunFixture.h"
#include "platform/net/DeviceLanguage.h"
#include "services/LocalizationManager.h"
#include "services/RemoteSettingProvider.h"

using namespace um;
using namespace um::test;

namespace {

// Loads the small run and compares what its widgets hold, such as texts, colours, positions and
// active state, with the values behind them. Preferences go into the store before load, since the
// buttons and the saved marker are set from them there. Later changes to the controller or the car
// show after a frame has run. Finish brings up the end screen, which then counts up frame by
// frame. The SpeedReadout tests need no scene and call static functions directly.
class Screen : public RunFixture {
 protected:
  // atoi stops at the first character that is no digit, so "411<color=lime> $</color>" reads as
  // 411. A text without a leading number reads as 0.
  int number(const std::string& name) { return std::atoi(text(name).c_str()); }
};

}  // namespace

TEST_F(Screen, ZoomOffMakesTheFourDrivingButtonsTransparent) {
  store.setInt("upgrades01", 1);
  store.setInt("Zoom", 0);
  load();
  for (auto* img : {&gc->img_gaz, &gc->img_nito, &gc->img_rot_l, &gc->img_rot_r}) {
    EXPECT_EQ((*img)->color, Color::clear()) << (*img)->gameObject().name;
    EXPECT_TRUE((*img)->gameObject().activeSelf()) << "still there to be pressed";
  }
  // The preference takes effect on loading, so the scene has to be built again.
  store.setInt("Zoom", 1);
  load();
  EXPECT_EQ(gc->img_gaz->color, Color::white());
}

TEST_F(Screen, NoNitroNoNitroButton) {
  // Nothing is stored yet, so the car has no nitro.
  load();
  EXPECT_FALSE(gc->img_nito->gameObject().activeSelf());
  store.setInt("upgrades01", 1);
  load();
  EXPECT_TRUE(gc->img_nito->gameObject().activeSelf());
}

TEST_F(Screen, AmmunitionAndSpeedTexts) {
  // Level 1 gives ten rounds, the "10" expected below.
  store.setInt("upgrades03", 1);
  load();
  setSpeed(12.5f);
  frames(1);
  EXPECT_EQ(text("img_ammo"), "10");
  EXPECT_EQ(text("txt_speed"), ":12");
  gc->Ammo();
  setSpeed(0.1f);
  frames(1);
  EXPECT_EQ(text("img_ammo"), "9");
  EXPECT_EQ(text("txt_speed"), ":0");
}

TEST(SpeedReadout, ShowsWholeUnitsAndNeverAFloatsExponent) {
  struct Case {
    float speed;
    const char* shown;
  };
  // Fractions are cut off, not rounded, and the sign is dropped, so -3.5 shows 3. Very large
  // values stop at 99999, while NaN and infinity show 0.
  const Case cases[] = {{2.653803e-06f, ":0"},  {0.99f, ":0"},        {12.5f, ":12"},
                        {99.99f, ":99"},        {143.7f, ":143"},     {-3.5f, ":3"},
                        {1e30f, ":99999"},      {std::numeric_limits<float>::quiet_NaN(), ":0"},
                        {std::numeric_limits<float>::infinity(), ":0"}};
  for (const Case& c : cases) EXPECT_EQ(GameController::speedReadout(c.speed), c.shown) << c.speed;
}

TEST(SpeedReadout, TheEndScreensBestSpeedAgreesWithTheDial) {
  // The end screen has only the points of the best speed; read back, they give the dial's figure.
  for (int car : {0, 3, 8})
    for (float v : {0.4f, 1.0f, 12.9f, 31.7f, 57.0f, 99.99f, 143.2f}) {
      // The same sum as the run's scoring. Car 3 at 12.9 gives 51.6, cut to 51 and doubled to 102.
      // Read back, 102 / 2 / 4 = 12.75, which shows as 12 like the dial.
      int points = static_cast<int>(std::trunc(v * static_cast<float>(car + 1))) * 2;
      EXPECT_EQ(GameController::speedReadout(static_cast<float>(CompleteMenu::bestSpeedUnits(points, car, 2))),
                GameController::speedReadout(v))
          << "car " << car << " at " << v;
    }
  EXPECT_EQ(CompleteMenu::bestSpeedUnits(0, 4, 0), 0);  // a multiplier never set divides nothing
}

TEST_F(Screen, TheCarsMarkerFollowsItAlongTheBar) {
  struct Case {
    float x, marker;
  };
  // The share of the way is spread over -200 to 200: x 25 gives 0.25 * 400 - 200 = -100. Positions
  // behind the start or past the finish stay at the ends.
  const Case cases[] = {{0, -200}, {25, -100}, {50, 0}, {100, 200}, {150, 200}, {-30, -200}};
  load({.finishX = 100});
  for (const Case& c : cases) {
    moveCar(c.x);
    frames(1);
    EXPECT_FLOAT_EQ(gc->marker_car->anchoredPosition.x, c.marker) << "car at " << c.x;
  }
  // The end keeps moving it, and the end stores where it stood.
  moveCar(25);
  frames(1);
  gc->Finish(1);
  EXPECT_FLOAT_EQ(store.getFloat("pos_market_save"), -100);
  moveCar(50);
  frames(1);
  EXPECT_FLOAT_EQ(gc->marker_car->anchoredPosition.x, 0);
}

TEST_F(Screen, TheBestPositionMarkerComesFromTheStore) {
  store.setFloat("pos_market_save", -60);
  load();
  EXPECT_FLOAT_EQ(gc->marker_save->anchoredPosition.x, -60);
  EXPECT_TRUE(gc->marker_save->gameObject().activeSelf());
  // Without a stored position there is nothing to mark, so the marker is hidden and not left at
  // zero.
  store.deleteKey("pos_market_save");
  load();
  EXPECT_FALSE(gc->marker_save->gameObject().activeSelf());
}

TEST_F(Screen, TheLowFuelLampBlinksBelowHalfAUnit) {
  store.setInt("upgrades00", 0);
  load();
  frames(1);
  EXPECT_EQ(gc->sensor_fuel->color, Color::white()) << "a full tank of one unit";
  gc->gaz = 0.4f;
  Color lastSeen{};
  bool sawRed = false, sawWhite = false;
  // 130 frames are a little over two seconds, enough for one full blink wherever it starts.
  for (int i = 0; i < 130; ++i) {
    frames(1);
    lastSeen = gc->sensor_fuel->color;
    // Red stays full while green and blue fall together, so the lamp moves between white and red.
    EXPECT_FLOAT_EQ(lastSeen.r, 1);
    EXPECT_FLOAT_EQ(lastSeen.g, lastSeen.b);
    sawRed = sawRed || lastSeen.g < 0.05f;
    sawWhite = sawWhite || lastSeen.g > 0.95f;
  }
  EXPECT_TRUE(sawRed && sawWhite) << "one blink rises and falls in two seconds";
  // Just above the half unit where blinking stops. lastSeen still holds the colour of the last
  // blinking frame.
  gc->gaz = 0.6f;
  frames(20);
  EXPECT_EQ(gc->sensor_fuel->color, lastSeen) << "refuelled, the lamp keeps its last colour";
}

TEST_F(Screen, TheEndScreenCountsUp) {
  store.setInt("total_score", 300);
  load({.finishX = 100});
  moveCar(40);
  frames(1);
  // Set by hand with no frame before Finish, because a running frame would work out the distance
  // part again: 40 of 100 gives 800, not 1000.
  gc->sc_dist = 1000;
  gc->sc_dest = 400;
  gc->sc_speed = 200;
  gc->score = 1600;
  gc->Finish(1);  // the run stops scoring; the screen shows these parts
  ASSERT_TRUE(gc->score_menu->activeSelf());

  frames(30);  // half a second
  // The parts count over one second, so half of each shows now.
  EXPECT_NEAR(number("txt_dist"), 500, 1);
  EXPECT_NEAR(number("txt_dest"), 200, 1);
  EXPECT_NEAR(number("txt_sc_speed"), 100, 1);
  // The count eases in and out. A quarter of the way through, 3t² - 2t³ is 0.15625, and 0.15625 *
  // 1600 = 250, where an even count would show 400.
  EXPECT_NEAR(number("txt_score"), 250, 1) << "the score counts over two seconds";
  // 29 of 180 frames ease to about 0.07, which adds 111 to the 300 already stored.
  EXPECT_NEAR(number("txt_total_score"), 411, 2) << "the money over three, shown a frame late";
  EXPECT_NE(text("txt_total_score").find("<color=lime> $</color>"), std::string::npos);

  frames(60);  // one and a half seconds: the parts are done
  EXPECT_EQ(text("txt_dist"), "1000");
  EXPECT_EQ(text("txt_dest"), "400");
  EXPECT_EQ(text("txt_sc_speed"), "200");
  // Three quarters through, the same curve gives 0.84375 * 1600 = 1350.
  EXPECT_NEAR(number("txt_score"), 1350, 2);

  // 185 frames in all, just past the three seconds of the longest count.
  frames(95);
  EXPECT_EQ(text("txt_score"), "1600");
  // 300 from before and the 1600 of this run.
  EXPECT_EQ(text("txt_total_score"), "1900<color=lime> $</color>");
  EXPECT_FLOAT_EQ(obj("dist_slider").getComponent<ui::Slider>()->value(), 0.4f);

  // A payout after the count shows at once.
  gc->total_score += gc->score;
  // Two frames, because the money text runs one frame behind.
  frames(2);
  EXPECT_EQ(text("txt_total_score"), "3500<color=lime> $</color>");
}

TEST_F(Screen, ShowingTheEndScreenAgainRestartsItsCount) {
  load({.isIntro = true});
  gc->sc_dest = 600;  // the intro keeps scoring; destruction stays as it is
  gc->Finish(0);
  frames(90);
  EXPECT_EQ(text("txt_dest"), "600");
  gc->score_menu->setActive(false);
  gc->Finish(0);
  frames(1);
  // A count that went on from before would still show 600; one frame into a new count the value is
  // close to zero.
  EXPECT_LT(number("txt_dest"), 10);
}

TEST_F(Screen, TitlesAndTheFreeRidePanelUseTheWords) {
  LanguageOverride english{"EN"};
  // The language has to be in place before load, where the scene's LocalizationManager is created.
  engine.provide<LanguageOverride>(&english);
  RunOptions o;
  o.cur_car = 8;
  o.extra = [](Scene& s, GameController&) { s.createObject("words").addComponent<LocalizationManager>(); };
  store.setInt("days", 5);
  load(o);
  // The argument of Finish picks the title: 0 for a completed level, 1 for an empty tank, 2 for
  // game over.
  gc->Finish(0);
  EXPECT_EQ(text("txt_game_complete"), "Level complete!");
  EXPECT_EQ(text("days_text"), "Congratulations! You survived: 5 Day");
  store.deleteAll();
  load(o);
  gc->Finish(2);
  EXPECT_EQ(text("txt_game_complete"), "Game over!");
  load(o);
  gc->Finish(1);
  EXPECT_EQ(text("txt_game_complete"), "Out of fuel!");
}

TEST_F(Screen, TheRatingPromptComesOnTheRemoteDay) {
  struct Case {
    const char* what;
    RunOptions run;
    int storedDays;
    int rateUs;
    bool shown;
  };
  // A story or free ride run adds its day before the comparison, so 6 stored days match a prompt
  // on day 7. A race adds none and needs 7 stored.
  const Case cases[] = {
      {"story run reaching the day", {}, 6, 7, true},
      {"story run on another day", {}, 5, 7, false},
      {"race on the day: no day is counted", {.isRace = true}, 7, 7, true},
      {"free ride reaching the day", {.isFreeRide = true}, 9, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.setInt("days", c.storedDays);
    RunOptions o = c.run;
    o.extra = [](Scene& s, GameController&) { s.createObject("remote").addComponent<RemoteSettingProvider>(); };
    load(o);
    ASSERT_TRUE(RemoteSettingProvider::Instance());
    // Set after load, which creates the provider, and before Finish, which makes the comparison.
    RemoteSettingProvider::Instance()->RateUs = c.rateUs;
    gc->Finish(1);
    EXPECT_EQ(gc->rate_us->activeSelf(), c.shown);
  }
}

TEST_F(Screen, NoRemoteSettingsNoPrompt) {
  store.setInt("days", -1);  // the day becomes 0, which an unset remote value would match
  // This scene has no RemoteSettingProvider, so there is no prompt day to compare with.
  load();
  gc->Finish(1);
  EXPECT_FALSE(gc->rate_us->activeSelf());
}
