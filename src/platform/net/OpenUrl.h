#pragma once
// Opens a web address in the user's browser or store app. Only http and https addresses are
// passed on, and they go to the desktop's opener directly (SDL_OpenURL), never through a shell.
#include <string>

namespace um {

// False when the address is refused (logged) or the desktop could not open it.
bool openUrl(const std::string& url);

}  // namespace um
