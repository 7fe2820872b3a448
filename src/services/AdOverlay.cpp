/*
 * Polls the ad service on each update and copies its state into the scene objects, keeping none of
 * its own. While no ad shows, only the layer is touched.
 */
#include "services/AdOverlay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/services/AdService.h"
#include "platform/ui/Text.h"

namespace um {

void AdOverlay::update() {
  AdService* ads = engine().system<AdService>();
  bool on = ads && ads->showing();
  if (layer && layer->activeSelf() != on) layer->setActive(on);
  if (!on) return;
  bool rewarded = ads->showingFormat() == AdFormat::Rewarded;
  if (interstitial_art) interstitial_art->setActive(!rewarded);
  if (rewarded_art) rewarded_art->setActive(rewarded);
  float left = ads->secondsLeft();
  // Rounded up, so 4.2 seconds left reads 5; at zero the text is empty.
  if (txt_countdown) txt_countdown->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
  if (btn_close) btn_close->setActive(ads->canClose());
}

void AdOverlay::Close() {
  if (AdService* ads = engine().system<AdService>()) ads->close();
  update();
}

void AdOverlay::Click() {
  if (AdService* ads = engine().system<AdService>()) ads->click();
}

}  // namespace um
