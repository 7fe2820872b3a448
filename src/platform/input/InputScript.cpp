#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/KeyBindings.h"

namespace um {

InputScript InputScript::parse(const std::string& text, const std::string& source) {
  InputScript s;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream ls(line);
    std::string frame, action, button, extra;
    if (!(ls >> frame)) continue;  // blank
    if (frame[0] == '#') continue;
    auto bad = [&](const std::string& why) { Log::error(source, ":", lineNo, ": ", why, ": \"", line, "\" skipped"); };
    if (!(ls >> action >> button) || (ls >> extra)) {
      bad("expected FRAME down|up BUTTON");
      continue;
    }
    InputScriptEvent e;
    auto [ptr, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), e.frame);
    if (ec != std::errc() || ptr != frame.data() + frame.size() || e.frame < 0) {
      bad("bad frame number");
      continue;
    }
    if (action == "down") {
      e.down = true;
    } else if (action == "up") {
      e.down = false;
    } else {
      bad("expected down or up");
      continue;
    }
    const auto& names = KeyBindings::buttonNames();
    if (std::find(names.begin(), names.end(), button) != names.end()) {
      e.button = button;
    } else if (auto k = keyFromName(button)) {
      e.key = *k;
    } else {
      bad("unknown button or key");
      continue;
    }
    s.events.push_back(std::move(e));
  }
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
  return s;
}

InputScript InputScript::loadFile(const std::filesystem::path& path, bool* ok) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("input: cannot read ", path.string());
    if (ok) *ok = false;
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (ok) *ok = true;
  return parse(ss.str(), path.string());
}

std::string InputScript::formatLine(const InputScriptEvent& e) {
  std::string out = std::to_string(e.frame) + (e.down ? " down " : " up ");
  out += e.button.empty() ? std::string(keyName(e.key)) : e.button;
  return out;
}

}  // namespace um
