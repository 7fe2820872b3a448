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

// The first non-finite number in the tree, as a path such as "/point/3/x"; empty when none.
std::string firstNonFinite(const OrderedJson& v, const std::string& at) {
  if (v.is_number_float()) return std::isfinite(v.get<double>()) ? std::string{} : (at.empty() ? "/" : at);
  if (v.is_object()) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (auto bad = firstNonFinite(it.value(), at + "/" + it.key()); !bad.empty()) return bad;
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size(); ++i)
      if (auto bad = firstNonFinite(v[i], at + "/" + std::to_string(i)); !bad.empty()) return bad;
  }
  return {};
}

}  // namespace

Result<std::string> toOrderedJsonText(const OrderedJson& value, bool pretty) {
  if (auto bad = firstNonFinite(value, ""); !bad.empty()) return Failure{"not a finite number at " + bad};
  return value.dump(pretty ? 2 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

Status writeOrderedJsonFile(const std::filesystem::path& path, const OrderedJson& value) {
  auto text = toOrderedJsonText(value);
  if (!text) {
    Log::error("json: ", path.string(), " not written: ", text.error());
    return Failure{text.error()};
  }
  return writeFileAtomic(path, *text + "\n");
}

Result<OrderedJson> parseOrderedJsonBounded(std::string_view text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes)
    return Failure{std::to_string(text.size()) + " bytes, more than the " + std::to_string(maxBytes) + " allowed"};
  // Depth is counted on the raw text (brackets outside strings), so the parser never builds a
  // deeper tree than the caller will walk.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > maxDepth) return Failure{"nested deeper than " + std::to_string(maxDepth) + " levels"};
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  try {
    return OrderedJson::parse(text.begin(), text.end());
  } catch (const OrderedJson::exception& e) {
    return Failure{e.what()};
  }
}

double jsonFloat(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
  if (ec != std::errc()) return static_cast<double>(f);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

namespace {
// The double nearest to the float's shortest decimal text, so the JSON shows 0.1 for 0.1f rather
// than 0.10000000149011612.
Json floatToJson(float f) {
  if (!std::isfinite(f)) return nullptr;
  return jsonFloat(f);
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
