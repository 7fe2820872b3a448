#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle. Anchors are fractions
// of the parent's rectangle; the pivot is a fraction of the own one. Units are canvas units (the
// 1280 x 720 reference), y up, as menus are laid out. The object's transform scale (x, y) scales
// the rectangle and its children about the pivot (button pops, pulses); rotation turns only an
// Image's vector picture (a rolling wheel), never the rectangle.
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace um::ui {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};  // pivot relative to the anchors' reference point
  Vec2 sizeDelta{100, 100}; // size minus the distance between the anchors

  // Maps the own space (pivot at the origin) to canvas space: canvas = offset + scale * local.
  struct Frame {
    Vec2 offset{};
    Vec2 scale{1, 1};
    Rect local{};  // the own rectangle in own space
    Rect canvasRect() const {
      return {offset.x + scale.x * local.x, offset.y + scale.y * local.y, scale.x * local.width,
              scale.y * local.height};
    }
    Vec2 toCanvas(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    Vec2 toLocal(Vec2 p) const {
      return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0, scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
    }
  };

  // The own rectangle relative to the pivot (x = -pivot.x * width), before scale.
  Rect rect() const { return frame().local; }
  Vec2 size() const { return rect().size(); }
  // In canvas units from the canvas's lower-left corner, after every scale.
  Rect canvasRect() const { return frame().canvasRect(); }
  // In screen pixels, y down.
  Rect screenRect() const;
  bool containsScreenPoint(Vec2 screen) const;
  // A screen point in the own space (pivot at the origin, y up).
  Vec2 screenToLocal(Vec2 screen) const;

  Frame frame() const;
  Frame frameIn(const Frame& parent) const;
  RectTransform* parentRect() const;
  Canvas* canvas() const;

  // Layout shortcuts.
  void setAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
  // Fills the parent, inset on every side.
  void stretch(float inset = 0);
  // Anchors and pivot at one point of the parent (0..1 each), at a position and size.
  void place(Vec2 anchor, Vec2 position, Vec2 size);
  // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
  void setSizeWithCurrentAnchors(Axis axis, float size);
};

// A new UI object with its rectangle under `parent` (a canvas or another UI object).
RectTransform& createUiObject(SceneObject& parent, std::string name);

}  // namespace um::ui
