#pragma once
// JSON over nlohmann-json. The game uses the Json value type through this header; parsing and file
// reading return the value or a clear error (with the line and column), and writing is atomic.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/DocumentLimits.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Result.h"

namespace um {

using Json = nlohmann::json;
// Keeps members in the order they were added, for files whose member order is part of their form.
using OrderedJson = nlohmann::ordered_json;

// Text larger or nested deeper than the limits is refused with a short error; errors never carry
// more than a few words of the text itself.
Result<Json> parseJson(std::string_view text, const DocumentLimits& limits = {});
// Reads and parses a file; a failure (missing, not a regular file, too large, unreadable, not JSON)
// is logged with the path in one line and the file is left as it is.
Result<Json> readJsonFile(const std::filesystem::path& path, const DocumentLimits& limits = {});
// Pretty text with two-space indents (or compact, one line); invalid UTF-8 in strings is replaced, never thrown on.
std::string toJsonText(const Json& value, bool pretty = true);
Status writeJsonFile(const std::filesystem::path& path, const Json& value);
// Ordered documents: members in the order they were written. JSON has no NaN or infinity, so a
// document holding one is refused (with the path to the bad member) instead of written as null.
Result<std::string> toOrderedJsonText(const OrderedJson& value, bool pretty = true);
Status writeOrderedJsonFile(const std::filesystem::path& path, const OrderedJson& value);
// For text from outside: refuses more than maxBytes or arrays and objects nested deeper than
// maxDepth before the parser sees it.
Result<OrderedJson> parseOrderedJsonBounded(std::string_view text, size_t maxBytes, int maxDepth);
// The double that prints as the float's shortest decimal text (0.1 for 0.1f), which reads back to
// the same 32-bit float. Non-finite values pass through unchanged.
double jsonFloat(float f);

// The store's listing as one object, key -> typed value. Floats are written with the shortest
// text that reads back as the same 32-bit float (-180.5, 0.1), infinities as null.
Json prefsToJson(const std::vector<std::pair<std::string, PrefValue>>& entries);

}  // namespace um
