/*
 * Turns the text of a country lookup's answer into a Stats record, or into nothing when it holds
 * no usable country.
 */
#include "services/Stats.h"

#include "platform/storage/Json.h"

namespace um {

std::optional<Stats> Stats::parse(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  Stats s;
  auto field = [&doc](const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string()) out = it->get<std::string>();
  };
  field("ip", s.ip);
  field("hostname", s.hostname);
  field("city", s.city);
  field("region", s.region);
  field("country", s.country);
  field("loc", s.loc);
  field("postal", s.postal);
  field("org", s.org);
  if (s.country.empty()) return std::nullopt;
  return s;
}

}  // namespace um
