/*
 * Exercises the prompts a player meets between levels. The fixture builds a row of five stars and
 * a submit button around RateUs, and its tests tap stars and read the row back as text. Separate
 * tests open several panels at once to see that PanelQueue shows them one after another, and check
 * which strings pass as application identifiers, the kind of value the store page address is built
 * from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/PanelQueue.h"
#include "menus/RateUs.h"
#include "platform/core/Engine.h"
#include "platform/net/AppStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace um {
namespace {

const Color kUnlit = Color::rgb8(70, 62, 90);

struct RatePrompt : ::testing::Test {
  Engine engine;
  RateUs* rate = nullptr;
  std::vector<std::string> opened;

  void SetUp() override {
    engine.loadSceneNow([this](Scene& s) {
      auto& root = s.createObject("RateUs");
      rate = &root.addComponent<RateUs>();
      // Index 0 is the unlit colour and index 1 the one a tapped star takes, so the order matters.
      rate->colors = {kUnlit, Color::white()};
      for (int i = 0; i < 5; ++i) {
        auto& star = s.createObject("Star", &root);
        star.addComponent<ui::Image>().color = kUnlit;
        rate->starts.push_back(&star);
      }
      rate->submit = &s.createObject("Submit", &root);
      rate->submit->setActive(false);
      // Records the address instead of opening it and reports success, so a test can compare what
      // OpenMarket asked for.
      rate->openAddress = [this](const std::string& url) {
        opened.push_back(url);
        return true;
      };
    });
    engine.frame(1.0f / 60.0f);
  }
  // Draws the row as text, one character per star: '*' for exactly white, '.' for anything else.
  std::string lit() const {
    std::string s;
    for (auto& star : rate->starts) s += star->getComponent<ui::Image>()->color == Color::white() ? '*' : '.';
    return s;
  }
};

TEST_F(RatePrompt, TheFirstTapLightsItsStarAndTheOnesBeforeAndLaterTapsChangeNothing) {
  EXPECT_EQ(lit(), ".....");
  // Star numbers start at 0, so tapping 2 lights stars 0, 1 and 2.
  rate->Rate(2);
  EXPECT_EQ(lit(), "***..");
  EXPECT_TRUE(rate->submit->activeSelf());
  rate->Rate(4);
  rate->Rate(0);
  EXPECT_EQ(lit(), "***..");
  rate->OpenMarket();
  EXPECT_EQ(opened, std::vector<std::string>{storePageUrl(ownAppIdentifier())});
}

TEST_F(RatePrompt, TapsOutsideTheRowLightNoStarThatIsNotThere) {
  struct Case {
    int tap;
    const char* stars;
  };
  // -1 lies before the row and lights nothing, 4 is the last star, and 9 lies past the end and
  // lights the five that exist.
  for (Case c : {Case{-1, "....."}, Case{4, "*****"}, Case{9, "*****"}}) {
    SCOPED_TRACE(c.tap);
    // Once a tap has counted, later ones do nothing, so the flag is cleared and the row repainted
    // before the next case.
    rate->isRate = false;
    for (auto& star : rate->starts) star->getComponent<ui::Image>()->color = kUnlit;
    rate->Rate(c.tap);
    EXPECT_EQ(lit(), c.stars);
  }
  rate->colors.clear();  // no lit colour wired: nothing to index
  rate->isRate = false;
  EXPECT_NO_FATAL_FAILURE(rate->Rate(3));
}

TEST(PanelQueueTest, APanelOpenedOverAnotherWaitsUntilItCloses) {
  Engine engine;
  PanelQueue* queue = nullptr;
  SceneObject *unlock = nullptr, *race = nullptr, *rate = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    queue = &s.createObject("Canvas").addComponent<PanelQueue>();
    unlock = &s.createObject("UnlockCar");
    race = &s.createObject("UnlockRace");
    rate = &s.createObject("RateUs");
    for (SceneObject* p : {unlock, race, rate}) {
      p->setActive(false);
      queue->panels.push_back(p);
    }
  });
  // The setup gives the panels no CanvasGroup, so a panel still lacking one counts as not shown.
  auto shown = [](SceneObject* p) {
    auto* g = p->getComponent<ui::CanvasGroup>();
    return p->activeSelf() && g && g->alpha == 1 && g->blocksRaycasts;
  };
  engine.frame(1.0f / 60.0f);
  // A won first level opens both unlock panels at once, and the rating prompt a moment later.
  unlock->setActive(true);
  race->setActive(true);
  engine.frame(1.0f / 60.0f);
  rate->setActive(true);
  engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(shown(unlock));
  EXPECT_FALSE(shown(race));
  EXPECT_FALSE(shown(rate));
  EXPECT_FALSE(race->getComponent<ui::CanvasGroup>()->interactable) << "a waiting panel takes no clicks";
  unlock->setActive(false);
  engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(shown(race));
  EXPECT_FALSE(shown(rate));
  race->setActive(false);
  engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(shown(rate));
  EXPECT_EQ(queue->current(), rate);
}

TEST(AppStoreTest, ApplicationIdentifiers) {
  for (const char* good : {"com.undeadmiles.game", "a.b", "org.x_y.App2"}) EXPECT_TRUE(isAppIdentifier(good)) << good;
  for (const char* bad : {"", "game", ".com.x", "com..x", "com.x.", "com.2x", "com.x/y", "com.x y",
                          "https://evil.example/x", "com.x\n"})
    EXPECT_FALSE(isAppIdentifier(bad)) << bad;
  // The shape is fine, as with "a.b", but 2 + 150 = 152 characters is too long.
  EXPECT_FALSE(isAppIdentifier("a." + std::string(150, 'b')));
}

}  // namespace
}  // namespace um
