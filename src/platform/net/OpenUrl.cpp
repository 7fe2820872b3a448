/*
 * Checks an address with isWebUrl(), then hands it to SDL; a failure at either step is logged and
 * returns false.
 */
#include "platform/net/OpenUrl.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/net/Url.h"

namespace um {

bool openUrl(const std::string& url) {
  if (!isWebUrl(url)) {
    Log::error("openUrl: refused address '", url, "': only http and https are opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::error("openUrl: could not open ", url, ": ", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace um
