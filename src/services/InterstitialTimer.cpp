#include "services/InterstitialTimer.h"

#include "platform/core/Engine.h"
#include "services/Ads.h"
#include "services/RemoteSettingProvider.h"

namespace um {

Ref<InterstitialTimer> InterstitialTimer::Instance;

void InterstitialTimer::awake() { Instance = this; }

void InterstitialTimer::start() {
  engine().dontDestroyOnLoad(gameObject());
  readRemoteValue();
}

void InterstitialTimer::onDestroy() {
  if (Instance == this) Instance.reset();
}

void InterstitialTimer::update() { timer += time().deltaTime(); }

void InterstitialTimer::readRemoteValue() {
  // Read when an ad is asked for, not once at start: the fetch may not have answered yet, and a
  // copy of its 0 would let every ad through.
  if (RemoteSettingProvider* remote = RemoteSettingProvider::Instance()) timer_ads = remote->TimerAds;
}

void InterstitialTimer::ShowAd() {
  readRemoteValue();
  if (timer >= minimumWait() && Ads::instance) Ads::instance->ShowAds();
}

}  // namespace um
