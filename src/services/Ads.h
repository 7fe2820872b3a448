#pragma once
// Ads: the one wrapper around the ad service. It initialises the service, keeps one interstitial and
// one rewarded video loaded (reloading after use or failure), shows them on request, pays a reward
// through the callback of the ShowReward call that started the video, and shows an interstitial by
// itself when nobody has touched anything for 15 s of game time. One per launch; it lives across
// scene loads.
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace um {

class AdService;
struct AdEvent;

class Ads : public Component {
 public:
  static Ref<Ads> instance;

  std::function<void()> rewardedVideoCallback;
  std::string currentPlacement;
  float timeSleep = 0;  // game seconds since the last input
  bool CountAdsTime = false;
  std::string interstitialAdUnitId;  // from the service's settings when left empty
  std::string rewardedAdUnitId;

  static constexpr float kIdleSeconds = 15;
  static constexpr float kRetrySeconds = 3;

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDestroy() override;

  void ShowAds();
  void ShowReward(std::function<void()> callback);
  void ShowRewardedVideo(const std::string& placement, std::function<void()> callback);
  void RequestAds() {}     // loading is automatic
  void RequestReward() {}
  void TakeScreenshot() {}
  void LoadInterstitial();
  void LoadRewardedAd();

  // The service's events.
  void OnInterstitialLoadedEvent(const std::string&) {}
  void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const std::string& error);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string&) {}
  void OnRewardedAdFailedEvent(const std::string&, const std::string&) {}
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const std::string& error);
  void OnRewardedAdDisplayedEvent(const std::string&) {}
  void OnRewardedAdClickedEvent(const std::string&) {}
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId);

 private:
  AdService* service() const;
  void onEvent(const AdEvent& e);
  int subscription_ = 0;
};

}  // namespace um
