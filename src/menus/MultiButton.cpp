#include "menus/MultiButton.h"

#include "platform/core/Engine.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/net/OpenUrl.h"
#include "platform/ui/Image.h"

namespace um {

void MultiButton::start() {
  std::string code;
  if (auto* chosen = engine().service<LanguageOverride>(); chosen && !chosen->tag.empty())
    code = languageCode(chosen->tag);
  else
    code = deviceLanguage();
  isEn = code != "ru";
  lang = isEn ? 0 : 1;
  if (!img) img = getComponent<ui::Image>();
  // A list shorter than the language's index falls back to the first entry; an empty one changes nothing.
  if (img && !sp_icons.empty()) img->sprite = sp_icons[static_cast<size_t>(lang) < sp_icons.size() ? lang : 0];
}

void MultiButton::OpenSite() {
  if (urls.empty()) return;
  const std::string& address = urls[static_cast<size_t>(lang) < urls.size() ? lang : 0];
  if (openAddress)
    openAddress(address);
  else
    openUrl(address);
}

}  // namespace um
