/*
 * Keeps one provider alive across scene loads and fills its tuning fields when a configuration
 * fetch completes. awake() claims the static slot, subscribes and then starts the fetch;
 * ApplyRemoteSettings() later picks built-in or fetched values by the response's origin, and
 * onDestroy() drops the subscription.
 */
#include "services/RemoteSettingProvider.h"

#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace um {

Ref<RemoteSettingProvider> RemoteSettingProvider::_instance;

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr float kMaxTimerAds = 24 * 3600;  // a day between two ads is the most a setting may ask

// Gives the value back when it lies within the inclusive bounds, otherwise logs a warning and
// gives 0. NaN fails both comparisons, so it becomes 0 too; a "timer_ads" of 90000 exceeds 86400
// and turns into 0 rather than being clamped.
template <class T> T inRange(T value, T lowest, T highest, const char* key) {
  if (value >= lowest && value <= highest) return value;
  Log::warning("RemoteSettingProvider: \"", key, "\" = ", value, " is outside ", lowest, " to ", highest, "; using 0");
  return T{};
}
}  // namespace

void RemoteSettingProvider::awake() {
  // A second provider leaves before subscribing, so its subscription_ stays 0 and its onDestroy()
  // leaves the first one's subscription alone.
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
  // Subscribed before fetchConfigs() below, so that a fetch that completes at once still reaches
  // the handler.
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
      // Without the service the three values stay as they were.
      if (!service) return;
      // A value outside its range is taken as missing: the getter's default stands.
      DayStartAds = inRange(service->getInt("day_start_ads", 0), 0, kIntMax, "day_start_ads");
      TimerAds = inRange(service->getFloat("timer_ads", 0), 0.0f, kMaxTimerAds, "timer_ads");
      RateUs = inRange(service->getInt("rate_us", 0), 0, kIntMax, "rate_us");
      assignmentId = service->assignmentId();
      break;
    }
  }
}

}  // namespace um
