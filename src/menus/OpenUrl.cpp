/*
 * Passes the given address unchanged to the platform's openUrl.
 */
#include "menus/OpenUrl.h"

#include "platform/net/OpenUrl.h"

namespace um {

void OpenUrl::OpenWebUrl(const std::string& _str) { openUrl(_str); }

}  // namespace um
