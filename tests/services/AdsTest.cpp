/*
 * Runs the game's ad code against the platform's ad service with short loading and showing times,
 * in frames of 1/60 s. It covers loading and retrying, the interstitial that comes when the player
 * is idle, the waiting time between ads, and the money paid for a rewarded video at the end of a
 * run. The ad component asks the service to load and show; the timer and the reward button act
 * through it. Several objects are reached through static instances, so the scene that holds them
 * must be built before a test uses them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "gameplay/RunFixture.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"
#include "services/Ads.h"
#include "services/InterstitialTimer.h"
#include "services/RemoteSettingProvider.h"
#include "services/RewardedButton.h"

namespace um {
namespace {

constexpr const char* kInter = "0123456789abcdef";
constexpr const char* kReward = "fedcba9876543210";

// A load takes 0.1 s, about six frames, so tests wait ten or more before they expect an ad. A fill
// rate of 1 lets each load succeed, and 0 makes each one fail.
AdServiceSettings quickAds(float fillRate = 1.0f) {
  AdServiceSettings s;
  s.interstitialAdUnitId = kInter;
  s.rewardedAdUnitId = kReward;
  s.fillRate = fillRate;
  s.loadSeconds = 0.1f;
  s.showSeconds = 1.0f;
  return s;
}

// The launch's ad objects in the persistent scene over an empty scene.
struct AdsScene : ::testing::Test {
  Engine engine;
  // Made before the ad service, which is handed a pointer to it at launch.
  Input& input = engine.emplaceSystem<Input>(InputOptions{false});
  AdService* ads = nullptr;

  // Called by each test and not by a set-up step, because the service takes its settings when it
  // is created.
  void launch(AdServiceSettings s = quickAds(), std::optional<float> remoteTimerAds = std::nullopt) {
    ads = &engine.emplaceSystem<AdService>(s, &input);
    engine.persistentScene().construct([&](Scene& scene) {
      scene.createObject("Ads").addComponent<Ads>();
      scene.createObject("InterstitialTimer").addComponent<InterstitialTimer>();
      if (remoteTimerAds) scene.createObject("Remote").addComponent<RemoteSettingProvider>();
    });
    engine.loadSceneNow([](Scene&) {}, 3, "Game");
    if (remoteTimerAds) RemoteSettingProvider::Instance()->TimerAds = *remoteTimerAds;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
  }
  void closeAd() {
    // 70 frames are about 1.17 s, just over the second that an ad has to be shown.
    frames(70);  // the countdown
    ads->close();
    frames(1);
  }
};

TEST_F(AdsScene, KeepsBothAdsLoadedAndReloadsAfterUse) {
  launch();
  frames(10);
  EXPECT_TRUE(ads->isInterstitialReady(kInter));
  EXPECT_TRUE(ads->isRewardedAdReady(kReward));
  Ads::instance->ShowAds();
  EXPECT_TRUE(ads->showing());
  closeAd();
  frames(10);
  EXPECT_TRUE(ads->isInterstitialReady(kInter)) << "loaded again once hidden";
  // One load at the launch and one after the ad was hidden.
  EXPECT_EQ(ads->loadsStarted(AdFormat::Interstitial), 2);
}

TEST_F(AdsScene, AFailedInterstitialLoadIsRetriedEveryThreeSecondsAndAFailedVideoIsNot) {
  launch(quickAds(0.0f));
  // 10.5 seconds in all: loads start at about 0, 3.1, 6.2 and 9.3 s, and the fifth would come at
  // 12.4 s.
  frames(60 * 10 + 30);
  // The first load at start, then one 3 s after each failure (each failure comes 0.1 s after its load).
  EXPECT_EQ(ads->loadsStarted(AdFormat::Interstitial), 4);
  EXPECT_EQ(ads->loadsStarted(AdFormat::Rewarded), 1);
}

TEST_F(AdsScene, TheIdleInterstitialComesAfterFifteenSecondsWithoutAnyInput) {
  launch();
  int firstStep = engine.physicsSteps();
  while (!ads->showing() && engine.time().frameCount() < 60 * 20) frames(1);
  // The loop above gives up after 20 seconds, so an ad that does not come fails here and does not
  // hang the test.
  ASSERT_TRUE(ads->showing());
  // The 750th step of 0.02 s is the first whose float sum exceeds 15.
  EXPECT_EQ(engine.physicsSteps() - firstStep, 750);
  EXPECT_FLOAT_EQ(Ads::instance->timeSleep, 0);
}

TEST_F(AdsScene, EveryKindOfInputHoldsTheIdleInterstitialBack) {
  // The function runs before every frame with the frame's number. Held inputs are sent at frame 0
  // only and must count for as long as they last; the moving mouse and the wheel send an event
  // each frame.
  struct Case {
    const char* what;
    std::function<void(Input&, int frame)> each;
  };
  const Case cases[] = {
      {"a key held", [](Input& in, int f) { if (f == 0) in.queueEvent({InputEvent::Type::KeyDown, Key::Right}); }},
      {"the mouse moving",
       [](Input& in, int f) { in.queueEvent({InputEvent::Type::MouseMove, Key::Unknown, 0, {float(f % 200), 10}}); }},
      {"the mouse button held",
       [](Input& in, int f) { if (f == 0) in.queueEvent({InputEvent::Type::MouseDown, Key::Unknown, 0, {5, 5}}); }},
      {"a finger resting",
       [](Input& in, int f) {
         if (f == 0) in.queueEvent({InputEvent::Type::TouchDown, Key::Unknown, 0, {50, 50}, 0, 7});
       }},
      {"the wheel", [](Input& in, int) { in.queueEvent({InputEvent::Type::Wheel, Key::Unknown, 0, {}, 1}); }},
      {"an on-screen button held by code", [](Input& in, int f) { if (f == 0) in.setButtonHeld("Gas", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each case, so that no idle time or held key is carried over from the last
    // one.
    Engine e;
    Input& in = e.emplaceSystem<Input>(InputOptions{false});
    AdService& service = e.emplaceSystem<AdService>(quickAds(), &in);
    e.persistentScene().construct([](Scene& scene) { scene.createObject("Ads").addComponent<Ads>(); });
    e.loadSceneNow([](Scene&) {}, 3, "Game");
    bool shown = false;
    // Runs 5 seconds past the 15 at which an idle player would get the ad.
    for (int f = 0; f < 60 * 20; ++f) {
      c.each(in, f);
      e.frame(1.0f / 60.0f);
      shown |= service.showing();
    }
    EXPECT_FALSE(shown);
  }
}

TEST_F(AdsScene, TheTimerLetsAnAdThroughAfterTheRemoteWaitOrThirtySecondsWithoutOne) {
  struct Case {
    const char* what;
    std::optional<float> remote;  // nullopt: no remote settings at all
    float wait;
  };
  // Zero and negative waits count as no answer, just like missing settings, and fall back to 30
  // seconds.
  const Case cases[] = {{"missing", std::nullopt, 30}, {"zero", 0.0f, 30}, {"negative", -5.0f, 30}, {"set", 45.0f, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    AdService& service = e.emplaceSystem<AdService>(quickAds());
    e.persistentScene().construct([&](Scene& scene) {
      scene.createObject("Ads").addComponent<Ads>();
      scene.createObject("InterstitialTimer").addComponent<InterstitialTimer>();
      if (c.remote) scene.createObject("Remote").addComponent<RemoteSettingProvider>();
    });
    e.loadSceneNow([](Scene&) {}, 3, "Game");
    // Gives the ad time to load. Otherwise the early call would show nothing for the wrong reason.
    for (int i = 0; i < 10; ++i) e.frame(1.0f / 60.0f);
    // The remote answer arrives after the timer has started.
    if (c.remote) RemoteSettingProvider::Instance()->TimerAds = *c.remote;
    InterstitialTimer& timer = *InterstitialTimer::Instance;
    // Set by hand to save running the whole wait. No frame passes before the calls, so the value
    // is exact: half a second less is refused, and the wait itself is enough.
    timer.timer = c.wait - 0.5f;
    timer.ShowAd();
    EXPECT_FALSE(service.showing()) << "too early";
    timer.timer = c.wait;
    timer.ShowAd();
    EXPECT_TRUE(service.showing());
  }
}

// The end screen's offer in a run.
struct EndScreenReward : test::RunFixture {
  // Created with the fixture, so the service is there before the set-up adds the ad component.
  AdService& ads = engine.emplaceSystem<AdService>(quickAds());
  RewardedButton* button = nullptr;

  void SetUp() override {
    engine.persistentScene().construct([](Scene& scene) {
      scene.createObject("Ads").addComponent<Ads>();
      scene.createObject("InterstitialTimer").addComponent<InterstitialTimer>();
    });
    // Written before the run is loaded; the tests then set the controller's total to the same 300.
    StoreKeys::write(store, StoreKeys::total_score, 300);
    test::RunOptions o;
    o.extra = [this](Scene& s, GameController&) {
      auto& obj = s.createObject("RewardedButton");
      button = &obj.addComponent<RewardedButton>();
      button->isGame = true;
      button->txt_money = &s.createObject("txt_money").addComponent<ui::Text>();
    };
    load(o);
    frames(10);  // both ads loaded
    gc->isFinish = true;  // the end screen: the run no longer scores
  }
  void watchToTheEnd() {
    frames(70);
    ads.close();
    frames(1);
  }
};

TEST_F(EndScreenReward, PaysTheRunsScoreAgainOnceAndResetsTheTimer) {
  gc->score = 120;
  gc->total_score = 300;  // the money after the run's end
  // The label is filled in during a frame, so one has to run after the score was set.
  frames(1);
  EXPECT_EQ(button->txt_money->text, "+120");
  // A high value makes the reset visible: after the payout the timer has to be close to zero.
  InterstitialTimer::Instance->timer = 50;
  button->ShowAd();
  ASSERT_TRUE(ads.showing());
  watchToTheEnd();
  // The score of 120 is paid once more on top of 300, both in the controller and in the store, and
  // the score itself doubles to 240.
  EXPECT_EQ(gc->total_score, 420);
  EXPECT_EQ(StoreKeys::read(store, StoreKeys::total_score), 420);
  EXPECT_EQ(gc->score, 240);
  EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_LT(InterstitialTimer::Instance->timer, 0.1f) << "reset at the payout, a frame ago";
  // A repeated reward event pays nothing more.
  Ads::instance->OnRewardedAdReceivedRewardEvent(kReward);
  EXPECT_EQ(gc->total_score, 420);
  EXPECT_EQ(StoreKeys::read(store, StoreKeys::total_score), 420);
}

TEST_F(EndScreenReward, APressBeforeTheVideoIsReadyDoesNothingAndALaterOnePaysOnce) {
  gc->score = 50;
  gc->total_score = 300;
  // A video that is still loading (the service took the first one already).
  ads.showRewardedAd(kReward);
  watchToTheEnd();
  // Only one frame has run since the close and a load needs about six, so the next video cannot be
  // ready yet.
  ASSERT_FALSE(ads.isRewardedAdReady(kReward));
  button->ShowAd();
  EXPECT_FALSE(ads.showing());
  // A callback kept from this press could be paid out by some later video.
  EXPECT_FALSE(Ads::instance->rewardedVideoCallback) << "not stored while nothing shows";
  frames(20);
  ASSERT_TRUE(ads.isRewardedAdReady(kReward));
  button->ShowAd();
  watchToTheEnd();
  // 300 plus 50 once: the early press added nothing.
  EXPECT_EQ(gc->total_score, 350);
}

TEST_F(EndScreenReward, AnErrorInTheRewardIsLoggedAndSwallowed) {
  Ads::instance->ShowReward([] { throw std::runtime_error("payout failed"); });
  // The callback throws in here, when the reward is given. The error must not leave the frame, or
  // the next video would not be loaded.
  EXPECT_NO_THROW(watchToTheEnd());
  // The callback is dropped even though it threw, so it cannot run again with the next video.
  EXPECT_FALSE(Ads::instance->rewardedVideoCallback);
  frames(20);
  EXPECT_TRUE(ads.isRewardedAdReady(kReward)) << "the next video is loaded as usual";
}

}  // namespace
}  // namespace um
