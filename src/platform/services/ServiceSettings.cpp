/*
 * Turns one settings file into typed lookups that fall back instead of failing. load checks the
 * size, parses the text and hands the object to fromJson, which keeps it with a source name for
 * the log. The getters only read that object, so they can be called in any order; a missing key is
 * silent, while a bad value is logged on each call that asks for it.
 */
#include "platform/services/ServiceSettings.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/net/Url.h"
#include "platform/storage/Files.h"

namespace um {

ServiceSettings ServiceSettings::load(const std::filesystem::path& dataFolder) {
  std::filesystem::path file = dataFolder / fileName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  auto size = std::filesystem::file_size(file, ec);
  // Checked before the read, so an oversized file is not loaded; exactly maxBytes still passes.
  if (ec || size > maxBytes) {
    Log::error("ServiceSettings: ", file.string(), " is unreadable or larger than ", maxBytes, " bytes; ignored");
    return {};
  }
  auto text = readTextFile(file);
  if (!text.ok()) {
    Log::error("ServiceSettings: ", text.error());
    return {};
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error("ServiceSettings: ", file.string(), " is not a JSON object; every service keeps its defaults");
    return {};
  }
  return fromJson(std::move(doc), file.string());
}

ServiceSettings ServiceSettings::fromJson(Json doc, std::string source) {
  ServiceSettings s;
  // Any other kind of document is dropped and doc_ stays an empty object, so each lookup finds no
  // key and gives its fallback.
  if (doc.is_object()) s.doc_ = std::move(doc);
  s.source_ = std::move(source);
  return s;
}

bool ServiceSettings::has(const std::string& key) const { return doc_.contains(key); }

std::string ServiceSettings::text(const std::string& key, const std::string& fallback) const {
  auto it = doc_.find(key);
  if (it == doc_.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  Log::error("ServiceSettings: ", key, " in ", source_, " is not a string; using the default");
  return fallback;
}

std::string ServiceSettings::webAddress(const std::string& key) const {
  std::string url = text(key);
  // The empty case returns first, so a missing key is not logged as a bad address.
  if (url.empty() || isWebUrl(url)) return url;
  Log::error("ServiceSettings: ", key, " in ", source_, " is not an http or https address; not used");
  return {};
}

double ServiceSettings::number(const std::string& key, double fallback, double lo, double hi) const {
  auto it = doc_.find(key);
  if (it == doc_.end()) return fallback;
  if (it->is_number()) {
    double v = it->get<double>();
    // Both ends count and nothing is clamped: with fallback 10 and the range 1 to 600, 600 is
    // returned but 601 gives 10.
    if (std::isfinite(v) && v >= lo && v <= hi) return v;
  }
  Log::error("ServiceSettings: ", key, " in ", source_, " is not a number from ", lo, " to ", hi,
             "; using ", fallback);
  return fallback;
}

bool ServiceSettings::flag(const std::string& key, bool fallback) const {
  auto it = doc_.find(key);
  if (it == doc_.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  Log::error("ServiceSettings: ", key, " in ", source_, " is not true or false; using the default");
  return fallback;
}

}  // namespace um
