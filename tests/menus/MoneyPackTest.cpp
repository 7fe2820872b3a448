/*
 * Checks that a rewarded video started from the garage adds the offered amount to the stored total
 * a single time. The fixture registers an ad service with short load and show times and puts an
 * Ads component in the persistent scene; the test then steps offer, video and payout forward in
 * frames.
 */
#include <gtest/gtest.h>

#include "menus/GarageFixture.h"
#include "menus/MainMenuManager.h"
#include "platform/services/AdService.h"
#include "services/Ads.h"
#include "services/RewardedButton.h"

namespace um {
namespace {

struct MoneyPack : test::GarageFixture {
  AdService* ads = nullptr;
  void SetUp() override {
    AdServiceSettings s;
    s.loadSeconds = 0.1f;
    s.showSeconds = 1;
    ads = &engine.emplaceSystem<AdService>(s, input);
    engine.persistentScene().construct([](Scene& scene) { scene.createObject("Ads").addComponent<Ads>(); });
  }
};

TEST_F(MoneyPack, AVideoWatchedInTheGaragePaysTheOfferedAmountOnceAndIsStored) {
  store.setInt("total_score", 100);
  MainMenuManager& mm = load();
  frames(10);  // the video loads
  mm.get_money = 250;
  SceneObject& pack = find("RewardedButton");
  pack.setActive(true);
  frames(1);
  auto* offer = pack.getComponent<RewardedButton>();
  EXPECT_EQ(offer->get_money, 250);
  offer->ShowAd();
  ASSERT_TRUE(ads->showing());
  for (int i = 0; i < 70; ++i) frames(1);
  ads->close();
  frames(2);
  EXPECT_EQ(store.getInt("total_score"), 350);
  EXPECT_FALSE(pack.activeSelf()) << "it hides itself once it has paid";
  // A second reward event after the payout must add nothing: the total stays at 100 + 250 = 350.
  Ads::instance->OnRewardedAdReceivedRewardEvent("");
  EXPECT_EQ(store.getInt("total_score"), 350);
}

}  // namespace
}  // namespace um
