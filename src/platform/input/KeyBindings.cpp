/*
 * Keeps a table from button name to the keys that hold it, and lets a JSON file override parts of
 * it. defaults() fills the table, loadFile() reads the file under a size limit and hands the text
 * to parse(), and keysFor() looks a button up. parse() gathers its result in a separate table and
 * moves it over only when the whole document is good, so a failed load leaves the current keys in
 * place.
 */
#include "platform/input/KeyBindings.h"

#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace um {

namespace {
// A bindings file is a small flat table: four lists of key names.
constexpr DocumentLimits kLimits{64u << 10, 4};

// At most a few words of a bad value go into the log.
std::string shownValue(const Json& value) {
  std::string text = toJsonText(value, false);
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  return text;
}
}  // namespace

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  b.keys_["Gas"] = {Key::Right, Key::D};
  b.keys_["Nitro"] = {Key::Up, Key::W, Key::LeftShift};
  b.keys_["Rot_l"] = {Key::Left, Key::A};
  b.keys_["Rot_r"] = {Key::Down, Key::S};
  return b;
}

const std::vector<std::string>& KeyBindings::buttonNames() {
  static const std::vector<std::string> names{"Gas", "Nitro", "Rot_l", "Rot_r"};
  return names;
}

const std::vector<Key>& KeyBindings::keysFor(const std::string& button) const {
  // A name without an entry gets this shared empty list; being static, it can be returned by
  // reference.
  static const std::vector<Key> none;
  auto it = keys_.find(button);
  return it == keys_.end() ? none : it->second;
}

bool KeyBindings::parse(const std::string& text, std::string& error) {
  Result<Json> document = parseJson(text, kLimits);
  if (!document) {
    error = "not valid JSON: " + document.error();
    return false;
  }
  const Json& doc = *document;
  if (!doc.is_object()) {
    error = "expected an object of button names";
    return false;
  }
  std::map<std::string, std::vector<Key>> parsed;
  const auto& names = buttonNames();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
      error = "unknown button " + shownValue(Json(it.key()));
      return false;
    }
    if (!it.value().is_array()) {
      error = "\"" + it.key() + "\" must be a list of key names";
      return false;
    }
    // An empty list passes and leaves the button without keys; a key given twice, or under two
    // buttons, is kept as written.
    std::vector<Key> keys;
    for (const auto& k : it.value()) {
      auto key = k.is_string() ? keyFromName(k.get<std::string>()) : std::nullopt;
      if (!key) {
        error = "\"" + it.key() + "\": unknown key " + shownValue(k);
        return false;
      }
      keys.push_back(*key);
    }
    parsed[it.key()] = std::move(keys);
  }
  // Reached only when every entry was good: {"Gas": ["Space"], "Nitro": ["Foo"]} fails at "Foo",
  // and Gas keeps its old keys.
  for (auto& [button, keys] : parsed) keys_[button] = std::move(keys);
  return true;
}

bool KeyBindings::loadFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The error code keeps exists() from throwing; a path that cannot be checked counts as missing.
  if (!std::filesystem::exists(path, ec)) return true;
  Result<std::string> text = readTextFile(path, kLimits.maxBytes);
  if (!text) {
    Log::error("controls: ", text.error(), "; keeping the default keys");
    return false;
  }
  std::string error;
  if (!parse(*text, error)) {
    Log::error("controls: ", path.string(), ": ", error, "; keeping the default keys");
    return false;
  }
  Log::info("controls: key bindings read from ", path.string());
  return true;
}

}  // namespace um
