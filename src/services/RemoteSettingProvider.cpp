#include "services/RemoteSettingProvider.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace um {

Ref<RemoteSettingProvider> RemoteSettingProvider::_instance;

void RemoteSettingProvider::awake() {
  if (_instance && _instance.get() != this) {
    destroy(gameObject());
    return;
  }
  _instance = this;
  engine().dontDestroyOnLoad(gameObject());
  auto* service = engine().system<RemoteConfig>();
  if (!service) {
    Log::warning("RemoteSettingProvider: no remote configuration service; the values stay 0");
    return;
  }
  // The handler checks that the provider still lives, whatever the order of teardown.
  Ref<RemoteSettingProvider> self(this);
  subscription_ = service->subscribeFetchCompleted([self](const ConfigResponse& r) {
    if (auto* p = self.get()) p->ApplyRemoteSettings(r);
  });
  service->setCustomUserId("trpw-jgqf-bj");
  service->fetchConfigs(userAttributes, appAttributes);
}

void RemoteSettingProvider::onDestroy() {
  if (subscription_ == 0) return;
  if (auto* service = engine().system<RemoteConfig>()) service->unsubscribeFetchCompleted(subscription_);
  subscription_ = 0;
}

void RemoteSettingProvider::ApplyRemoteSettings(const ConfigResponse& response) {
  switch (response.requestOrigin) {
    case ConfigOrigin::Default:
      Log::info("No settings loaded this session; using default values.");
      TimerAds = DefaultTimerAds;
      DayStartAds = DefaultDayStartAds;
      RateUs = 10;
      break;
    case ConfigOrigin::Cached:
      Log::info("No settings loaded this session; using cached values from a previous session.");
      TimerAds = DefaultTimerAds;
      DayStartAds = DefaultDayStartAds;
      RateUs = 10;
      break;
    case ConfigOrigin::Remote: {
      Log::info("New settings loaded this session; update values accordingly.");
      auto* service = engine().system<RemoteConfig>();
      if (!service) return;
      DayStartAds = service->getInt("day_start_ads", 0);
      TimerAds = service->getFloat("timer_ads", 0);
      RateUs = service->getInt("rate_us", 0);
      assignmentId = service->assignmentId();
      break;
    }
  }
}

}  // namespace um
