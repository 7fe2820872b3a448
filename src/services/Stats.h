#pragma once
// Stats: the country lookup's answer, a JSON object of strings. Only `country` is used.
#include <optional>
#include <string>
#include <string_view>

namespace um {

struct Stats {
  std::string ip;
  std::string hostname;
  std::string city;
  std::string region;
  std::string country;
  std::string loc;
  std::string postal;
  std::string org;

  // The record from the answer's text: nothing when it is not a JSON object or has no country as
  // a non-empty string. Other fields that are not strings stay empty.
  static std::optional<Stats> parse(std::string_view text);
};

}  // namespace um
