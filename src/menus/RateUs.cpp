/*
 * Colours the stars up to the tapped index, then sets isRate so that later taps return at once.
 */
#include "menus/RateUs.h"

#include "platform/net/AppStore.h"
#include "platform/net/OpenUrl.h"
#include "platform/ui/Image.h"

namespace um {

void RateUs::Rate(int _int) {
  if (isRate) return;
  for (size_t i = 0; i < starts.size() && i < 5; ++i) {
    // _int counts from 0: Rate(2) lights stars 0, 1 and 2. Without a second colour no star
    // changes.
    if (static_cast<int>(i) > _int || !starts[i] || colors.size() < 2) continue;
    if (auto* img = starts[i]->getComponent<ui::Image>()) img->color = colors[1];
  }
  if (submit) submit->setActive(true);
  isRate = true;
}

void RateUs::OpenMarket() {
  std::string page = storePageUrl(ownAppIdentifier());
  if (openAddress)
    openAddress(page);
  else
    openUrl(page);
}

}  // namespace um
