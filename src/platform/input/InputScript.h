#pragma once
// Scripted input. FRAME counts frames from 1 (the engine's frameCount). Lines:
//   FRAME down|up BUTTON               an on-screen button ("Gas", "Nitro", "Rot_l", "Rot_r") or a key
//   FRAME click X Y                    press the pointer at FRAME, release it three frames later
//   FRAME tap X Y                      press and release in the same frame
//   FRAME drag X1 Y1 X2 Y2 N           press at X1 Y1, move in a straight line over N frames, release
//   FRAME down|move|up Pointer X Y     one pointer edge or move (what a recording writes)
// Pointer positions are in units 720 high (pixels of the 1280 x 720 reference on a 16:9 output;
// the width follows the aspect), origin top left, y down; the input system scales them to the
// output by its height.
// Blank lines and lines starting with '#' are skipped; a bad line is logged with its number and
// skipped. What a script may hold is bounded (see the limits below); past a limit the rest is
// dropped with an error.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace um {

enum class PointerAction { None, Down, Move, Up };

struct InputScriptEvent {
  int frame = 0;
  bool down = true;
  std::string button;  // set for an on-screen button
  Key key = Key::Unknown;  // set for a key
  PointerAction pointer = PointerAction::None;  // set for the pointer
  Vec2 position;  // reference-canvas pixels, for the pointer
};

struct InputScript {
  // Limits on what a script may hold.
  static constexpr int kMaxFrame = 10'000'000;  // about 46 hours at 60 frames a second
  static constexpr size_t kMaxLineLength = 256;
  static constexpr int kMaxLines = 200'000;
  static constexpr size_t kMaxEvents = 1'000'000;
  static constexpr size_t kMaxFileBytes = 8u << 20;
  static constexpr int kMaxDragFrames = 3600;
  static constexpr float kMaxX = 3840;  // a wide window is wider than 1280 units
  static constexpr float kMaxY = 720;
  static constexpr int kClickFrames = 3;  // a click's release follows its press by this many frames

  std::vector<InputScriptEvent> events;  // in frame order (stable)

  // `source` names the text in log lines.
  static InputScript parse(const std::string& text, const std::string& source = "input");
  // Logs and returns an empty script when the file cannot be read or is too large.
  static InputScript loadFile(const std::filesystem::path& path, bool* ok = nullptr);
  static std::string formatLine(const InputScriptEvent& e);
};

}  // namespace um
