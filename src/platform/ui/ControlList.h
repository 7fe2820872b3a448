#pragma once
// ControlList: the controls a pointer can use on the screen now (buttons, toggles, sliders,
// scroll bars, text fields and scroll views of every active canvas), so that a script or a test
// can find a control by its object's name and press it as a player would.
#include <optional>
#include <string>
#include <vector>

namespace um::ui {

class EventSystem;

struct ControlInfo {
  std::string name;  // the control's object name
  std::string text;  // its label without markup ("" when it has none)
  // The visible rectangle in units whose height is 720 (1280 x 720 on a 16:9 screen; the width follows
  // the aspect), origin top left, y down: the units of scripted pointer lines.
  float x = 0, y = 0, w = 0, h = 0;
  // Takes a press: interactable, and the topmost widget at the rectangle's middle is the control
  // or a part of it (no panel covers it).
  bool interactable = false;
};

class ControlList {
 public:
  // In draw order, canvases from the lowest to the highest sorting order.
  static std::vector<ControlInfo> visible(const EventSystem& events);
  // The first interactable control of that name in the same order, as a search of visible() would
  // find it; the other controls cost no label or hit test.
  static std::optional<ControlInfo> find(const EventSystem& events, const std::string& name);
};

}  // namespace um::ui
