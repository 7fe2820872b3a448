/*
 * Drives the ad service frame by frame and compares the events it sends with an expected list of
 * short strings. Loads and shows take simulated time, so a test requests something, runs enough
 * frames of 1/60 second, and then looks at the state and the recorded events. Most tests share a
 * fixture whose engine owns both the input system and the ad service; the failure test builds a
 * new engine for each case. The last test leaves the engine out and checks how settings are read
 * from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/services/ServiceSettings.h"

namespace um {
namespace {

// Turns an event into text such as "Loaded inter", so a whole sequence can be compared in one
// assertion.
std::string name(const AdEvent& e) {
  // Indexed by the numeric value of AdEventKind, so the order here must match the enum.
  static const char* kinds[] = {"Initialized", "Loaded", "LoadFailed", "Displayed", "FailedToDisplay",
                                "Clicked", "Hidden", "ReceivedReward"};
  std::string s = kinds[static_cast<int>(e.kind)];
  // Initialized belongs to no ad format and gets no suffix; a format other than Interstitial reads
  // as "reward".
  if (e.kind != AdEventKind::Initialized) s += e.format == AdFormat::Interstitial ? " inter" : " reward";
  return s;
}

struct AdServiceTest : ::testing::Test {
  Engine engine;
  // Initialised from the engine, so engine has to be declared above it.
  Input& input = engine.emplaceSystem<Input>(InputOptions{false});
  std::vector<std::string> events;

  AdService& make(AdServiceSettings s) {
    s.interstitialAdUnitId = "0123456789abcdef";
    s.rewardedAdUnitId = "fedcba9876543210";
    AdService& ads = engine.emplaceSystem<AdService>(s, &input);
    // Subscribing before initialize() lets the list catch the Initialized event too.
    ads.subscribe([this](const AdEvent& e) { events.push_back(name(e)); });
    ads.setSdkKey("key");
    ads.initialize();
    return ads;
  }
  void frames(int n) {
    // 60 frames make one simulated second, whatever the real time.
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
};

TEST_F(AdServiceTest, EventsOfAFilledRewardedVideoArriveInOrderOnLaterFrames) {
  AdServiceSettings s;
  s.loadSeconds = 0.5f;
  s.showSeconds = 2.0f;
  AdService& ads = make(s);
  ads.loadRewardedAd("fedcba9876543210");
  EXPECT_TRUE(events.empty()) << "nothing is delivered inside the call";
  // 20 frames are a third of a second, short of the 0.5 second load; the next 20 bring it to two
  // thirds.
  frames(20);
  EXPECT_FALSE(ads.isRewardedAdReady("fedcba9876543210")) << "the load takes half a second";
  frames(20);
  ASSERT_TRUE(ads.isRewardedAdReady("fedcba9876543210"));
  EXPECT_FALSE(ads.isRewardedAdReady("0123456789abcdef")) << "another unit is not ready";
  ads.showRewardedAd("fedcba9876543210");
  frames(1);
  ASSERT_TRUE(ads.showing());
  ads.close();
  EXPECT_TRUE(ads.showing()) << "the countdown is not over";
  ads.click();
  // 125 frames are about 2.08 seconds, just past the 2 second countdown.
  frames(125);
  EXPECT_TRUE(ads.canClose());
  EXPECT_FLOAT_EQ(ads.secondsLeft(), 0);
  ads.close();
  EXPECT_FALSE(ads.showing());
  // The call to close() ends the show at once, but one more frame runs before the list is
  // compared, as events arrive on frames.
  frames(1);
  // The reward comes before Hidden, so a listener waiting for Hidden already knows whether it was
  // earned.
  EXPECT_EQ(events, (std::vector<std::string>{"Initialized", "Loaded reward", "Displayed reward", "Clicked reward",
                                              "ReceivedReward reward", "Hidden reward"}));
  EXPECT_FALSE(ads.isRewardedAdReady("fedcba9876543210")) << "a shown ad is used up";
}

// Each case makes one load request and records what follows. A retry would show up as an extra
// event or a second started load.
TEST_F(AdServiceTest, FailuresAreEventsAndNothingIsRetriedByTheService) {
  struct Case {
    const char* what;
    float fillRate;
    bool failDisplay;
    bool initialise;
    std::string unit;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no fill", 0.0f, false, true, "0123456789abcdef", {"Initialized", "LoadFailed inter"}},
      {"display fails", 1.0f, true, true, "0123456789abcdef",
       {"Initialized", "Loaded inter", "FailedToDisplay inter"}},
      {"unknown unit", 1.0f, false, true, "1111111111111111", {"Initialized", "LoadFailed inter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    std::vector<std::string> got;
    AdServiceSettings s;
    s.fillRate = c.fillRate;
    s.failToDisplay = c.failDisplay;
    s.interstitialAdUnitId = "0123456789abcdef";
    AdService& ads = e.emplaceSystem<AdService>(s);
    ads.subscribe([&got](const AdEvent& ev) { got.push_back(name(ev)); });
    ads.initialize();
    ads.loadInterstitial(c.unit);
    for (int i = 0; i < 60; ++i) e.frame(1.0f / 60.0f);
    // Of these cases only "display fails" gets here with a loaded ad; the other two end at
    // LoadFailed.
    if (ads.isInterstitialReady(c.unit)) ads.showInterstitial(c.unit);
    // Ten more seconds leave room for a late retry or a stray event to appear.
    for (int i = 0; i < 600; ++i) e.frame(1.0f / 60.0f);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(got, c.expected);
    EXPECT_LE(ads.loadsStarted(AdFormat::Interstitial), 1);
  }
}

// Nothing was loaded, so the show request is answered with an event and no ad opens.
TEST_F(AdServiceTest, ShowingWithoutALoadedAdFailsToDisplay) {
  AdService& ads = make({});
  ads.showInterstitial("0123456789abcdef");
  frames(1);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(events, (std::vector<std::string>{"Initialized", "FailedToDisplay inter"}));
}

TEST_F(AdServiceTest, TheGameReadsNoKeysOrButtonsWhileAnAdShows) {
  AdServiceSettings s;
  s.loadSeconds = 0;
  s.showSeconds = 1;
  AdService& ads = make(s);
  ads.loadInterstitial("0123456789abcdef");
  frames(2);
  input.setButtonHeld("Gas", true);
  input.queueEvent({InputEvent::Type::KeyDown, Key::Right});
  frames(1);
  // Shows that the held button gets through before the ad; without this the false readings below
  // would prove nothing.
  ASSERT_TRUE(input.getButton("Gas"));
  ads.showInterstitial("0123456789abcdef");
  frames(1);
  EXPECT_FALSE(input.getButton("Gas"));
  EXPECT_FALSE(input.getKey(Key::Right));
  EXPECT_EQ(input.getAxis("Horizontal"), 0);
  // 61 frames are just over the one second countdown, so close() is accepted.
  frames(61);
  ads.close();
  frames(1);
  EXPECT_TRUE(input.getButton("Gas")) << "input comes back when the ad closes";
  // No release was ever sent, so the ad must have masked the held key and not cleared it.
  EXPECT_TRUE(input.getKey(Key::Right));
}

// Bad values are judged one by one: the out-of-range fill rate falls back to 1 while the valid
// load time of 2 beside it is kept.
TEST(AdServiceSettingsTest, ReadsItsSettingsAndKeepsDefaultsForBadValues) {
  Json doc = {{"ads_sdk_key", "abc"},           {"ads_interstitial_unit_id", "0123456789abcdef"},
              {"ads_rewarded_unit_id", 17},     {"ads_fill_rate", 1.5},
              {"ads_load_seconds", 2},          {"ads_show_seconds", "long"},
              {"ads_fail_display", true}};
  AdServiceSettings s = AdServiceSettings::from(ServiceSettings::fromJson(doc));
  EXPECT_EQ(s.sdkKey, "abc");
  EXPECT_EQ(s.interstitialAdUnitId, "0123456789abcdef");
  EXPECT_EQ(s.rewardedAdUnitId, "") << "not a string";
  EXPECT_FLOAT_EQ(s.fillRate, 1.0f) << "out of range";
  EXPECT_FLOAT_EQ(s.loadSeconds, 2.0f);
  EXPECT_FLOAT_EQ(s.showSeconds, 5.0f) << "not a number";
  EXPECT_TRUE(s.failToDisplay);
}

}  // namespace
}  // namespace um
