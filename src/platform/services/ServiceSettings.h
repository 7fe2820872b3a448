#pragma once
// ServiceSettings: the data folder's services.json, read once, for the stand-ins of outside services
// and the addresses they call. The file is one JSON object of settings; a setting that is missing,
// of the wrong type or out of its range keeps its default, and the bad ones are logged. A file that
// cannot be read (too large, not JSON, not an object) is logged and left on disk as it is.
#include <filesystem>
#include <string>

#include "platform/storage/Json.h"

namespace um {

class ServiceSettings {
 public:
  static constexpr const char* fileName = "services.json";
  static constexpr size_t maxBytes = 64u << 10;

  ServiceSettings() = default;
  // dataFolder/services.json; a missing file is no error (every setting keeps its default).
  static ServiceSettings load(const std::filesystem::path& dataFolder);
  static ServiceSettings fromJson(Json doc, std::string source = "settings");

  bool has(const std::string& key) const;
  std::string text(const std::string& key, const std::string& fallback = {}) const;
  // An http or https address; anything else is refused (logged) and gives "".
  std::string webAddress(const std::string& key) const;
  // A finite number from lo to hi.
  double number(const std::string& key, double fallback, double lo, double hi) const;
  bool flag(const std::string& key, bool fallback) const;

 private:
  Json doc_ = Json::object();
  std::string source_ = "settings";
};

}  // namespace um
