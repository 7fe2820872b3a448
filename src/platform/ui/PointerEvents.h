#pragma once
// Pointer events: what a widget hears from a mouse or a touch. A component takes part by deriving
// from the handler interfaces it needs. An event goes to the topmost raycast-target graphic under
// the pointer and from there up the parents to the first object with a handler of its kind; every
// enabled handler component on that object gets it.
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiTypes.h"

namespace um::ui {

class Canvas;

struct PointerEventData {
  int pointerId = 0;        // -1 the mouse, 0.. touches
  int button = 0;           // 0 left (or a touch), 1 right, 2 middle
  Vec2 screenPosition{};    // pixels, y down
  Vec2 screenDelta{};       // since the last frame, pixels
  Vec2 pressScreenPosition{};
  Vec2 canvasPosition{};    // canvas units, y up, of the canvas that was hit
  Vec2 canvasDelta{};
  Vec2 scrollDelta{};       // wheel steps, y up
  Vec2 worldPosition{};     // world units under the pointer (world objects' events only)
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  float pressTime = 0;      // real time of the press
  Canvas* canvas = nullptr; // valid during the call only
  Ref<SceneObject> pointerEnter;  // the hovered object (raycast hit)
  Ref<SceneObject> pointerPress;  // the object that took the press
  Ref<SceneObject> pointerDrag;   // the object that takes the drag
  bool used = false;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void onScroll(PointerEventData& e) = 0;
};
// Keyboard focus (text fields): the object pressed last is selected.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void onDeselect() = 0;
};

enum class UiKey { Backspace, Delete, Return, Escape, Left, Right, Home, End };

// Typed text and editing keys go to the selected object.
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(std::string_view utf8) = 0;
  virtual void onKey(UiKey key) = 0;
};

}  // namespace um::ui
