#pragma once
// Which keys hold each on-screen button. Defaults: Right or D "Gas"; Up, W or LeftShift "Nitro";
// Left or A "Rot_l"; Down or S "Rot_r". The player may rebind them in controls.json in the data
// folder, e.g. {"Gas": ["Right", "D"], "Nitro": ["Up", "Space"]}; a button left out keeps its
// defaults. A file that cannot be used is logged and changes nothing.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace um {

class KeyBindings {
 public:
  static KeyBindings defaults();
  static const std::vector<std::string>& buttonNames();  // "Gas", "Nitro", "Rot_l", "Rot_r"

  const std::vector<Key>& keysFor(const std::string& button) const;
  void set(const std::string& button, std::vector<Key> keys) { keys_[button] = std::move(keys); }
  const std::map<std::string, std::vector<Key>>& all() const { return keys_; }

  // On success replaces the named buttons' keys; on failure returns false with `error` set and
  // leaves the bindings as they were.
  bool parse(const std::string& jsonText, std::string& error);
  // A missing file is not an error (the defaults stay); a bad one is logged.
  bool loadFile(const std::filesystem::path& path);

 private:
  std::map<std::string, std::vector<Key>> keys_;
};

}  // namespace um
