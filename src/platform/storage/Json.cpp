#include "platform/storage/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace um {

namespace {
// The parser's messages quote the token it stopped at, which may be a whole long string.
std::string shortened(std::string message) {
  constexpr size_t kMax = 160;
  if (message.size() > kMax) {
    message.resize(kMax);
    message += "...";
  }
  return message;
}

// The deepest nesting of arrays and objects, counted outside strings; stops once past the limit.
bool nestedWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return true;
}
}  // namespace

Result<Json> parseJson(std::string_view text, const DocumentLimits& limits) {
  if (text.size() > limits.maxBytes)
    return Failure{"larger than " + std::to_string(limits.maxBytes) + " bytes"};
  if (!nestedWithin(text, limits.maxDepth))
    return Failure{"nested deeper than " + std::to_string(limits.maxDepth) + " levels"};
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {  // parse errors, and numbers out of range such as 1e500
    return Failure{shortened(e.what())};
  }
}

Result<Json> readJsonFile(const std::filesystem::path& path, const DocumentLimits& limits) {
  auto text = readTextFile(path, limits.maxBytes);
  if (!text) {
    Log::error("json: ", text.error());
    return Failure{text.error()};
  }
  auto value = parseJson(*text, limits);
  if (!value) {
    std::string message = path.string() + " is not valid JSON: " + value.error();
    Log::error("json: ", message);
    return Failure{message};
  }
  return value;
}

std::string toJsonText(const Json& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

Status writeJsonFile(const std::filesystem::path& path, const Json& value) {
  return writeFileAtomic(path, toJsonText(value) + "\n");
}

namespace {
// The double nearest to the float's shortest decimal text, so the JSON shows 0.1 for 0.1f rather
// than 0.10000000149011612.
Json floatToJson(float f) {
  if (!std::isfinite(f)) return nullptr;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  return std::strtod(buf, nullptr);
}
}  // namespace

Json prefsToJson(const std::vector<std::pair<std::string, PrefValue>>& entries) {
  Json out = Json::object();
  for (const auto& [key, v] : entries) {
    switch (v.kind) {
      case PrefKind::Int: out[key] = v.asInt(); break;
      case PrefKind::Float: out[key] = floatToJson(v.asFloat()); break;
      case PrefKind::String: out[key] = v.asString(); break;
    }
  }
  return out;
}

}  // namespace um
