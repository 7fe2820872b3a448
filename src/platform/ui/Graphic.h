#pragma once
// Graphic: anything a canvas draws for a rectangle (images, texts). Its colour multiplies with the
// tint that a Selectable's transition sets and with the alpha of enclosing CanvasGroups. A graphic
// that is a raycast target catches pointer events for its object (and the object's parents).
#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

struct SDL_Renderer;

namespace um::ui {

class Canvas;
class RectTransform;
class TextEngine;
class Painter;

// What a graphic needs to draw itself. Rectangles are screen pixels (y down).
struct DrawContext {
  SDL_Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;
  TextEngine* text = nullptr;
  Painter* painter = nullptr;
  float scale = 1;    // screen pixels per canvas unit
  float alpha = 1;    // CanvasGroup fade
  Rect clip{};        // current clip rectangle
  bool clipped = false;
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // Set by transitions (Selectable); multiplies `color`.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Color finalColor(const DrawContext& ctx) const {
    Color c = color * tint;
    c.a *= ctx.alpha;
    return c;
  }

  void awake() override;
  virtual void draw(DrawContext& ctx, const Rect& screenRect) = 0;
  // Whether a screen point inside the rectangle hits this graphic.
  virtual bool hit(Vec2 /*screen*/, const Rect& /*screenRect*/) const { return true; }
};

}  // namespace um::ui
