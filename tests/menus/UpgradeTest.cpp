// Buying upgrades in the garage: the price rule, the confirmation (tap or Return), cancelling, a
// finished upgrade, too little money, and taps that must not buy twice.
#include "GarageFixture.h"
#include "menus/MainMenu.h"

using namespace um;
using namespace um::test;

namespace {

// Seeds saved values and then loads the menu, so a test picks its money, car and upgrade levels
// through the store instead of playing up to them.
class Upgrades : public GarageFixture {
 protected:
  // Any other key a test needs, such as an upgrade level, must be in the store before this call,
  // because load() comes last in it. The returned manager is the live one, so a test can change
  // its fields while a panel is open.
  MainMenuManager& loadWith(int money, int open_cars = 0) {
    store.setInt("total_score", money);
    store.setInt("open_cars", open_cars);
    return load();
  }
  static std::string dollars(int v) { return std::to_string(v) + "<color=lime> $</color>"; }
};

}  // namespace

// The factor is (car + 1) squared: car 4 at kind 2, level 2 pays 700 x 5 x 5 = 17500. At level 5 a
// label takes the place of the price.
TEST_F(Upgrades, PriceIsTheBasePriceTimesTheSquareOfTheCarNumberPlusOne) {
  struct Case {
    int car, kind, level;
    std::string label;
  };
  const Case cases[] = {
      {0, 0, 1, dollars(250)},            // car 0 pays the base price
      {1, 1, 1, dollars(300 * 4)},        // car 1 four times it
      {4, 2, 2, dollars(700 * 25)},       // car 4 twenty-five times
      {8, 4, 4, dollars(1800 * 81)},      // car 8 eighty-one times
      {3, 3, 5, "<color=lime>max.</color>"},  // finished
  };
  for (const Case& c : cases) {
    // Without this the level keys of earlier cases would still be in the store when the next car
    // is loaded.
    store.deleteAll();
    store.setInt("upgrades" + std::to_string(c.car) + std::to_string(c.kind), c.level);
    loadWith(0, c.car);
    EXPECT_EQ(price(c.kind), c.label) << "car " << c.car << " kind " << c.kind << " level " << c.level;
    // The bar is 11.4 wide per level, so level 4 gives 45.6 and a finished upgrade 57.
    EXPECT_FLOAT_EQ(upgrade(c.kind).transform->sizeDelta.x, c.level * 11.4f);
  }
}

TEST_F(Upgrades, ExactMoneyBuysAndOneLessShowsTheNoMoneyPanel) {
  // Car 1's nitro at level 0 costs 150 x 4 = 600.
  loadWith(600, 1);
  frames(1);
  EXPECT_EQ(upgrade(1)._txtPrice->color, Color::white()) << "affordable";
  click("Upgrade1");
  ASSERT_TRUE(shown("ConfirmMenu"));
  EXPECT_EQ(find("ConfirmMenu").getComponent<ConfirmMenu>()->txt->text, "Nitro");
  click("Confirm");
  EXPECT_FALSE(shown("ConfirmMenu"));
  EXPECT_EQ(store.getInt("total_score"), 0);
  EXPECT_EQ(store.getInt("upgrades11"), 1);
  EXPECT_EQ(MainMenuManager::instance->upgrades[1][1], 1);
  // The label moves on to the next level's price at once: base 300 at level 1, times 4 for car 1,
  // is 1200.
  EXPECT_EQ(price(1), dollars(300 * 4));
  EXPECT_TRUE(MainMenuManager::instance->upgrade_bought);

  // The second half needs an empty store, or the level just bought would change the price and the
  // missing-key check below would fail.
  store.deleteAll();
  loadWith(599, 1);
  frames(1);
  EXPECT_NE(upgrade(1)._txtPrice->color, Color::white()) << "greyed";
  click("Upgrade1");
  EXPECT_FALSE(shown("ConfirmMenu"));
  EXPECT_TRUE(shown("NoMoneyMenu"));
  click("Ok");
  EXPECT_FALSE(shown("NoMoneyMenu"));
  EXPECT_EQ(store.getInt("total_score"), 599);
  EXPECT_FALSE(store.hasKey("upgrades11"));
}

TEST_F(Upgrades, BuyingTheLastLevelFinishesTheUpgradeAndLaterTapsDoNothing) {
  store.setInt("upgrades02", 4);
  loadWith(5000);
  click("Upgrade2");
  click("Confirm");
  EXPECT_EQ(store.getInt("upgrades02"), 5);
  // Car 0 pays the bare base price, so the last level costs 2000 and leaves 3000. With money left
  // over, the later tap is stopped by the finished level and not by the price.
  EXPECT_EQ(store.getInt("total_score"), 5000 - 2000);
  EXPECT_EQ(price(2), "<color=lime>max.</color>");
  EXPECT_FLOAT_EQ(upgrade(2).transform->sizeDelta.x, 5 * 11.4f);
  click("Upgrade2");
  EXPECT_FALSE(shown("ConfirmMenu"));
  EXPECT_FALSE(shown("NoMoneyMenu"));
  EXPECT_EQ(store.getInt("total_score"), 3000);
}

TEST_F(Upgrades, TwoTapsBeforeConfirmingBuyOnceAndMoneyNeverGoesBelowZero) {
  // Fuel level 1 costs 250: enough for one, not for two. Both taps land before the panel opens
  // over the buttons (two fingers in one frame), so the buttons' action runs twice.
  loadWith(400);
  upgrade(0).ConfirmUpgrade();
  upgrade(0).ConfirmUpgrade();
  // The second call must replace the first listener. If it were added beside it, one Confirm would
  // run two purchases.
  EXPECT_EQ(find("Confirm").getComponent<ui::Button>()->onClick.listenerCount(), 1u);
  click("Confirm");
  EXPECT_EQ(store.getInt("total_score"), 150);
  // Fuel starts at level 1 after a cleared store, so one purchase gives 2, and an unchanged 1 in
  // the checks further down means nothing was bought.
  EXPECT_EQ(store.getInt("upgrades00"), 2);

  // A tap on another button replaces the waiting purchase.
  store.deleteAll();
  loadWith(400);
  upgrade(0).ConfirmUpgrade();
  upgrade(3).ConfirmUpgrade();
  click("Confirm");
  EXPECT_EQ(store.getInt("upgrades00"), 1) << "fuel not bought";
  EXPECT_EQ(store.getInt("upgrades03"), 1);
  EXPECT_EQ(store.getInt("total_score"), 400 - 120);
}

TEST_F(Upgrades, MoneyIsCheckedAgainWhenThePurchaseIsConfirmed) {
  MainMenuManager& m = loadWith(300);
  click("Upgrade0");
  ASSERT_TRUE(shown("ConfirmMenu"));
  // 300 covered the price of 250 when the panel opened, but 100 does not, so the purchase has to
  // compare again at the moment it runs.
  m.total_score = 100;  // spent elsewhere while the confirmation was open
  click("Confirm");
  EXPECT_EQ(m.total_score, 100);
  EXPECT_EQ(store.getInt("upgrades00"), 1);
  EXPECT_FALSE(shown("ConfirmMenu"));
  EXPECT_TRUE(shown("NoMoneyMenu"));
}

TEST_F(Upgrades, ReturnConfirmsAsTheConfirmControlDoes) {
  loadWith(1000);
  click("Upgrade4");
  ASSERT_TRUE(shown("ConfirmMenu"));
  pressReturn();
  EXPECT_FALSE(shown("ConfirmMenu"));
  EXPECT_EQ(store.getInt("upgrades04"), 1);
  EXPECT_EQ(store.getInt("total_score"), 850);
  pressReturn();
  EXPECT_EQ(store.getInt("upgrades04"), 1) << "Return with the confirmation closed buys nothing";
  // Confirming by Return also has to remove the listener, or a purchase would stay waiting behind
  // the closed panel.
  EXPECT_EQ(find("Confirm").getComponent<ui::Button>()->onClick.listenerCount(), 0u);
}

TEST_F(Upgrades, CancelBuysNothingAndClearsTheWaitingPurchase) {
  loadWith(1000);
  click("Upgrade1");
  click("Cancel");
  EXPECT_FALSE(shown("ConfirmMenu"));
  EXPECT_EQ(find("Confirm").getComponent<ui::Button>()->onClick.listenerCount(), 0u);
  EXPECT_EQ(store.getInt("total_score"), 1000);
  EXPECT_FALSE(store.hasKey("upgrades01"));
}

TEST_F(Upgrades, TheMoneyCounterRollsDownToTheNewAmount) {
  // Fuel would otherwise start at level 1 and cost 250; level 0 costs 100, which gives the roll
  // its end point of 900.
  store.setInt("upgrades00", 0);
  loadWith(1000);
  ui::Text& counter = *find("Money").getComponentInChildren<ui::Text>();
  frames(1);
  EXPECT_EQ(counter.text, dollars(1000));
  click("Upgrade0");
  click("Confirm");  // 100
  frames(6);
  // atoi stops at the first character that is not a digit, so the colour tag after the number does
  // no harm.
  int start = std::atoi(counter.text.c_str());
  EXPECT_LT(start, 1000) << "it starts rolling at once";
  EXPECT_GT(start, 950) << "and does not jump";
  frames(54);
  int second = std::atoi(counter.text.c_str());
  EXPECT_LT(second, 950) << "most of the way after a second";
  EXPECT_GT(second, 900);
  frames(300);
  EXPECT_EQ(counter.text, dollars(900)) << "and ends exactly on the new amount";
}
