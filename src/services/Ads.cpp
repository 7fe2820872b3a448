/*
 * Runs the ad service through a cycle of load, show and load again. start subscribes before it
 * initialises the service and asks for the first ads, so that their events reach onEvent, which
 * passes them on by kind and format. A dismissed ad, or one that failed to display, is followed at
 * once by a new load. Showing depends on the service reporting the ad as ready.
 */
#include "services/Ads.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"

namespace um {

Ref<Ads> Ads::instance;

AdService* Ads::service() const { return engine().system<AdService>(); }

void Ads::awake() {
  instance = this;
  engine().dontDestroyOnLoad(gameObject());
}

void Ads::start() {
  AdService* ads = service();
  if (!ads) {
    Log::warning("Ads: no ad service; no ads are shown");
    return;
  }
  // An id set beforehand wins over the one in the settings.
  if (interstitialAdUnitId.empty()) interstitialAdUnitId = ads->settings().interstitialAdUnitId;
  if (rewardedAdUnitId.empty()) rewardedAdUnitId = ads->settings().rewardedAdUnitId;
  // The subscription holds a Ref instead of `this`, so an event that comes after the component is
  // gone is dropped.
  Ref<Ads> self(this);
  subscription_ = ads->subscribe([self](const AdEvent& e) {
    if (Ads* a = self.get()) a->onEvent(e);
  });
  ads->setSdkKey(ads->settings().sdkKey);
  ads->initialize();
  LoadInterstitial();
  LoadRewardedAd();
}

// A zero `subscription_` means start found no service. `instance` is cleared only while it still
// points here, so an Ads that woke later keeps its place.
void Ads::onDestroy() {
  if (subscription_ != 0)
    if (AdService* ads = service()) ads->unsubscribe(subscription_);
  subscription_ = 0;
  if (instance == this) instance.reset();
}

void Ads::onEvent(const AdEvent& e) {
  const bool inter = e.format == AdFormat::Interstitial;
  switch (e.kind) {
    case AdEventKind::Initialized: break;
    case AdEventKind::Loaded:
      inter ? OnInterstitialLoadedEvent(e.adUnitId) : OnRewardedAdLoadedEvent(e.adUnitId);
      break;
    case AdEventKind::LoadFailed:
      inter ? OnInterstitialFailedEvent(e.adUnitId, e.error) : OnRewardedAdFailedEvent(e.adUnitId, e.error);
      break;
    case AdEventKind::FailedToDisplay:
      inter ? InterstitialFailedToDisplayEvent(e.adUnitId, e.error)
            : OnRewardedAdFailedToDisplayEvent(e.adUnitId, e.error);
      break;
    case AdEventKind::Displayed:
      if (!inter) OnRewardedAdDisplayedEvent(e.adUnitId);
      break;
    case AdEventKind::Clicked:
      if (!inter) OnRewardedAdClickedEvent(e.adUnitId);
      break;
    case AdEventKind::Hidden:
      inter ? OnInterstitialDismissedEvent(e.adUnitId) : OnRewardedAdDismissedEvent(e.adUnitId);
      break;
    case AdEventKind::ReceivedReward:
      if (!inter) OnRewardedAdReceivedRewardEvent(e.adUnitId);
      break;
  }
}

void Ads::LoadInterstitial() {
  if (AdService* ads = service()) ads->loadInterstitial(interstitialAdUnitId);
}

void Ads::LoadRewardedAd() {
  if (AdService* ads = service()) ads->loadRewardedAd(rewardedAdUnitId);
}

void Ads::OnInterstitialFailedEvent(const std::string&, const std::string&) {
  cancelInvoke("LoadInterstitial");  // one retry pending at a time
  // The name is what cancelInvoke matches, so it must be the same in both calls. Each failed retry
  // comes back here, which repeats the load every 3 seconds until one succeeds.
  invoke([this] { LoadInterstitial(); }, kRetrySeconds, "LoadInterstitial");
}

void Ads::InterstitialFailedToDisplayEvent(const std::string&, const std::string&) { LoadInterstitial(); }
void Ads::OnInterstitialDismissedEvent(const std::string&) { LoadInterstitial(); }
void Ads::OnRewardedAdFailedToDisplayEvent(const std::string&, const std::string&) { LoadRewardedAd(); }
void Ads::OnRewardedAdDismissedEvent(const std::string&) { LoadRewardedAd(); }

void Ads::OnRewardedAdReceivedRewardEvent(const std::string&) {
  // The payout is taken before it runs: a repeated reward event must not pay twice.
  std::function<void()> pay = std::move(rewardedVideoCallback);
  // A moved-from function has no defined content, so it is emptied explicitly. Doing this before
  // the call lets the callback start another rewarded video without losing the new callback.
  rewardedVideoCallback = nullptr;
  if (!pay) return;
  try {
    pay();
  } catch (const std::exception& ex) {
    Log::error(ex.what());
  } catch (...) {
    Log::error("Ads: the reward callback failed");
  }
}

void Ads::ShowAds() {
  AdService* ads = service();
  if (ads && ads->isInterstitialReady(interstitialAdUnitId)) ads->showInterstitial(interstitialAdUnitId);
  Log::info("ads");
}

// When no video is ready, the callback is dropped and never called. Otherwise it is stored before
// the show call, so that it is in place for the reward event.
void Ads::ShowReward(std::function<void()> callback) {
  AdService* ads = service();
  if (!ads || !ads->isRewardedAdReady(rewardedAdUnitId)) return;
  rewardedVideoCallback = std::move(callback);
  ads->showRewardedAd(rewardedAdUnitId);
}

void Ads::ShowRewardedVideo(const std::string& placement, std::function<void()> callback) {
  currentPlacement = placement;
  try {
    ShowReward(std::move(callback));
  } catch (const std::exception&) {
    Log::error("Failed to Show Rewarded");
  }
}

void Ads::fixedUpdate() {
  timeSleep += time().deltaTime();
  // Any sign of a player counts, not touches alone: with a mouse, keys or a gamepad an ad would
  // otherwise interrupt every 15 s, even in the middle of a run.
  if (auto* input = engine().system<Input>(); input && input->anyInput()) timeSleep = 0;
  if (timeSleep > kIdleSeconds) {
    // Reset even if no interstitial turns out to be ready, so the next attempt comes after another
    // full idle period.
    timeSleep = 0;
    CountAdsTime = false;
    ShowAds();
  }
}

}  // namespace um
