#pragma once
// RemoteSettingProvider: the tuning values fetched from the remote configuration at launch (the
// time between interstitial ads, the day of the rating prompt), with built-in fallbacks applied when
// the service brings nothing new. One per launch; a second one destroys itself.
#include <string>

#include "platform/core/Component.h"
#include "platform/services/RemoteConfig.h"

namespace um {

class RemoteSettingProvider : public Component {
 public:
  static Ref<RemoteSettingProvider> _instance;
  static RemoteSettingProvider* Instance() { return _instance.get(); }

  float DefaultTimerAds = 30;
  int DefaultDayStartAds = 2;
  float TimerAds = 0;   // 0 until a fetch result has been applied
  int DayStartAds = 0;  // kept; nothing acts on it
  int RateUs = 0;       // the "days" value at which the rating prompt shows
  bool Ready = false;
  std::string assignmentId;
  int enemyVolume = 0;
  float enemyHealth = 0;
  float enemyDamage = 0;

  ConfigUserAttributes userAttributes;
  ConfigAppAttributes appAttributes;

  void awake() override;
  void onDestroy() override;
  // Handler of the service's fetch-completed event.
  void ApplyRemoteSettings(const ConfigResponse& response);

 private:
  int subscription_ = 0;
};

}  // namespace um
