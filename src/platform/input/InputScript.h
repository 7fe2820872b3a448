#pragma once
// Scripted input: lines "FRAME down|up BUTTON", where FRAME counts frames from 1 (the engine's
// frameCount) and BUTTON is an on-screen button ("Gas", "Nitro", "Rot_l", "Rot_r") or a key name.
// Blank lines and lines starting with '#' are skipped; a bad line is logged and skipped.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/Key.h"

namespace um {

struct InputScriptEvent {
  int frame = 0;
  bool down = true;
  std::string button;  // set for an on-screen button
  Key key = Key::Unknown;  // set for a key
};

struct InputScript {
  std::vector<InputScriptEvent> events;  // in frame order (stable)

  // `source` names the text in log lines.
  static InputScript parse(const std::string& text, const std::string& source = "input");
  // Logs and returns an empty script when the file cannot be read.
  static InputScript loadFile(const std::filesystem::path& path, bool* ok = nullptr);
  static std::string formatLine(const InputScriptEvent& e);
};

}  // namespace um
