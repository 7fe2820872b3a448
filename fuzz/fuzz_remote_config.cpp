// The remote settings: an answer kept in the cache file (the same reader as a fresh answer) and the
// services.json beside it, then the three values the game reads.
#include <cctype>

#include "FuzzInput.h"
#include "platform/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  um::fuzz::quiet();
  const auto& dir = um::fuzz::scratch();
  um::fuzz::writeScratch(um::RemoteConfig::cacheFileName, um::fuzz::text(data, size));
  um::fuzz::writeScratch(um::RemoteConfig::settingsFileName, um::fuzz::text(data, size));
  um::RemoteConfig rc(dir);
  (void)rc.getInt("day_start_ads");
  (void)rc.getFloat("timer_ads");
  (void)rc.getInt("rate_us");
  (void)rc.getString("assignmentId");
  (void)rc.getBool("rate_us");
  // Only a web address is ever fetched (the scheme in any case).
  std::string scheme = rc.settings().url.substr(0, 8);
  for (char& ch : scheme) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (!rc.settings().url.empty() && scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) std::abort();
  return 0;
}
