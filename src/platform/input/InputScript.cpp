/*
 * Turns the text format for scripted input into a list of events sorted by frame, and turns single
 * events back into lines. loadFile reads a size-limited file and hands it to parse, which expands
 * shorthand such as click, tap and drag into plain pointer events. A faulty line is logged and
 * skipped while the rest is still used; passing the line or event limit ends the reading but keeps
 * what was gathered. Input plays the list front to back and writes its recordings with formatLine,
 * so parse and formatLine must agree on the format.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/KeyBindings.h"

namespace um {
namespace {

// The whole word must be a number: "12x" fails because parsing stops before the end, and an empty
// word or a value too large for int fails through ec.
bool parseInt(const std::string& s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars accepts "inf" and "nan". A NaN would also slip through the range tests in
  // parsePoint, since every comparison with it is false.
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// A position inside the bounds, or an empty string; otherwise why not.
std::string parsePoint(const std::string& xs, const std::string& ys, Vec2& out) {
  if (!parseFloat(xs, out.x) || !parseFloat(ys, out.y)) return "bad coordinate";
  // The bounds themselves are allowed, so a position that record clamped to exactly kMaxX or kMaxY
  // reads back.
  if (out.x < 0 || out.x > InputScript::kMaxX || out.y < 0 || out.y > InputScript::kMaxY)
    return "coordinate outside the canvas";
  return {};
}

std::string formatFloat(float v) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

InputScriptEvent pointerEvent(int frame, PointerAction a, Vec2 p) {
  InputScriptEvent e;
  e.frame = frame;
  // down is false only for Up, so a Move carries true; for pointer events it is the action that
  // playback looks at.
  e.down = a != PointerAction::Up;
  e.pointer = a;
  e.position = p;
  return e;
}

}  // namespace

// Never fails as a whole: the result holds the events of the lines that were understood, and is
// empty if there were none.
InputScript InputScript::parse(const std::string& text, const std::string& source) {
  InputScript s;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (lineNo > kMaxLines) {
      Log::error(source, ": more than ", kMaxLines, " lines; the rest is ignored");
      break;
    }
    // getline leaves the '\r' of a Windows line ending, which would count towards the length and
    // end up in the logged text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxLineLength) {
      Log::error(source, ":", lineNo, ": line longer than ", kMaxLineLength, " characters skipped");
      continue;
    }
    std::istringstream ls(line);
    std::vector<std::string> words;
    for (std::string w; ls >> w;) words.push_back(std::move(w));
    // Words read with >> are never empty, so looking at the first character is valid. '#' marks a
    // comment only as the line's first word; after an action it counts as an extra word.
    if (words.empty() || words[0][0] == '#') continue;
    auto bad = [&](const std::string& why) { Log::error(source, ":", lineNo, ": ", why, ": \"", line, "\" skipped"); };
    if (words.size() < 2) {
      bad("expected FRAME and an action");
      continue;
    }
    int frame = 0;
    if (!parseInt(words[0], frame) || frame < 0 || frame > kMaxFrame) {
      bad("bad frame number");
      continue;
    }
    const std::string& action = words[1];
    // Collects the events of one line, so that the line is taken in full or not at all; half a
    // click would leave the button held.
    std::vector<InputScriptEvent> made;
    if (action == "click" || action == "tap") {
      Vec2 p;
      if (words.size() != 4) {
        bad("expected FRAME " + action + " X Y");
        continue;
      }
      if (auto why = parsePoint(words[2], words[3], p); !why.empty()) {
        bad(why);
        continue;
      }
      // A tap goes down and up in the same frame, which Input reports as both edges at once; a
      // click stays down for kClickFrames.
      int release = action == "click" ? frame + kClickFrames : frame;
      made.push_back(pointerEvent(frame, PointerAction::Down, p));
      made.push_back(pointerEvent(release, PointerAction::Up, p));
    } else if (action == "drag") {
      Vec2 a, b;
      int n = 0;
      if (words.size() != 7) {
        bad("expected FRAME drag X1 Y1 X2 Y2 N");
        continue;
      }
      std::string why = parsePoint(words[2], words[3], a);
      if (why.empty()) why = parsePoint(words[4], words[5], b);
      if (why.empty() && (!parseInt(words[6], n) || n < 1 || n > kMaxDragFrames))
        why = "N must be 1 to " + std::to_string(kMaxDragFrames);
      if (!why.empty()) {
        bad(why);
        continue;
      }
      made.push_back(pointerEvent(frame, PointerAction::Down, a));
      for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        // "10 drag 0 0 100 0 4" goes down at x 0 in frame 10, moves to 25, 50, 75 and 100 in
        // frames 11 to 14, and is released in frame 14. The last step uses b itself, so rounding
        // cannot miss the end point.
        made.push_back(pointerEvent(frame + i, PointerAction::Move, i == n ? b : a + (b - a) * t));
      }
      made.push_back(pointerEvent(frame + n, PointerAction::Up, b));
    } else if (action == "down" || action == "up" || action == "move") {
      if (words.size() == 5 && words[2] == "Pointer") {
        Vec2 p;
        if (auto why = parsePoint(words[3], words[4], p); !why.empty()) {
          bad(why);
          continue;
        }
        PointerAction a = action == "down" ? PointerAction::Down : action == "up" ? PointerAction::Up : PointerAction::Move;
        made.push_back(pointerEvent(frame, a, p));
      } else if (action == "move" || words.size() != 3) {
        bad("expected FRAME down|up BUTTON or FRAME down|move|up Pointer X Y");
        continue;
      } else {
        InputScriptEvent e;
        e.frame = frame;
        e.down = action == "down";
        const std::string& button = words[2];
        const auto& names = KeyBindings::buttonNames();
        // Button names are tried first, so a word that is both a button and a key means the
        // button.
        if (std::find(names.begin(), names.end(), button) != names.end()) {
          e.button = button;
        } else if (auto k = keyFromName(button)) {
          e.key = *k;
        } else {
          bad("unknown button or key");
          continue;
        }
        made.push_back(std::move(e));
      }
    } else {
      bad("expected down, up, move, click, tap or drag");
      continue;
    }
    // Checks the derived frames too: a click or drag that starts within the limit may end beyond
    // it.
    if (std::any_of(made.begin(), made.end(), [](const InputScriptEvent& e) { return e.frame > kMaxFrame; })) {
      bad("reaches past frame " + std::to_string(kMaxFrame));
      continue;
    }
    if (s.events.size() + made.size() > kMaxEvents) {
      Log::error(source, ":", lineNo, ": more than ", kMaxEvents, " input events; the rest is ignored");
      break;
    }
    for (auto& e : made) s.events.push_back(std::move(e));
  }
  // Lines may stand in any order, but playback needs ascending frames. The sort must be stable:
  // the down and up of a tap share a frame and would otherwise be able to swap.
  std::stable_sort(s.events.begin(), s.events.end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
  return s;
}

// ok reports only that the file was read and within the size limit; lines that parse skips do not
// make it false.
InputScript InputScript::loadFile(const std::filesystem::path& path, bool* ok) {
  if (ok) *ok = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::error("input: cannot read ", path.string());
    return {};
  }
  // Asks for one byte more than allowed, so an oversized file is recognised without reading all of
  // it.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    Log::error("input: ", path.string(), " is larger than ", kMaxFileBytes, " bytes; not used");
    return {};
  }
  if (ok) *ok = true;
  return parse(text, path.string());
}

// Writes one line that parse reads back to the same event, such as "42 down Pointer 640 360" or
// "42 up Gas". Without a button name the event is taken to be about its key.
std::string InputScript::formatLine(const InputScriptEvent& e) {
  std::string out = std::to_string(e.frame);
  if (e.pointer != PointerAction::None) {
    out += e.pointer == PointerAction::Down ? " down" : e.pointer == PointerAction::Up ? " up" : " move";
    return out + " Pointer " + formatFloat(e.position.x) + " " + formatFloat(e.position.y);
  }
  out += e.down ? " down " : " up ";
  out += e.button.empty() ? std::string(keyName(e.key)) : e.button;
  return out;
}

}  // namespace um
