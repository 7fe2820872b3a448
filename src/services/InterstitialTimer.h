#pragma once
// InterstitialTimer: lets an interstitial through only when at least the remote "timer_ads" seconds
// have passed since the launch or the last rewarded payout at the end of a run. One per launch.
#include <string>

#include "platform/core/Component.h"

namespace um {

class InterstitialTimer : public Component {
 public:
  static Ref<InterstitialTimer> Instance;

  static constexpr float kFallbackTimerAds = 30;

  float timer = 0;      // frame seconds since creation or the last ResetTimer()
  float timer_ads = 0;  // the remote value, read each time an ad is asked for
  bool testMode = true;
  std::string placementId = "video";
  std::string gameId;
  int start_day_ads = 0;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void ShowAd();
  void ResetTimer() { timer = 0; }
  // The wait in force: the remote value, or 30 s while it is missing, 0 or negative.
  float minimumWait() const { return timer_ads > 0 ? timer_ads : kFallbackTimerAds; }

 private:
  void readRemoteValue();
};

}  // namespace um
