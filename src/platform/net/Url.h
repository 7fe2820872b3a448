#pragma once
// Web addresses the game is willing to fetch or open: http and https only.
#include <string_view>

namespace um {

// True for "http://host..." or "https://host..." (scheme in any case) without spaces or control
// characters. Everything else (file:, ftp:, javascript:, a bare path) is refused.
bool isWebUrl(std::string_view url);

}  // namespace um
