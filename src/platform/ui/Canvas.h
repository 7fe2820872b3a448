#pragma once
// Canvas: the root of a screen of widgets. It is scaled from the 1280 x 720 reference by the
// screen's height, so its height is 720 units and its width follows the aspect ratio, as long as
// that leaves the reference width; on screens narrower than 16:9 (4:3, portrait) it scales by the
// width instead, so it is 1280 units wide and taller than 720, and corner-anchored controls keep
// their room instead of sliding over each other.
// Children draw in sibling order (a later sibling on top); pointer hits take the topmost.
// It draws through a plain SDL_Renderer (UiSystem hands it the device's renderer each frame).
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

struct SDL_Renderer;

namespace um::ui {

class CanvasGroup;
class Graphic;
class TextEngine;
class Painter;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  Vec2 referenceResolution{1280, 720};
  int sortingOrder = 0;  // canvases draw in ascending order; the highest gets pointers first

  void awake() override;

  // Screen size in pixels; taken from the renderer on every draw.
  void setScreenSize(int width, int height);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  bool keepReferenceWidth = true;  // false: always by the height, however narrow the screen
  float scaleFactor() const;
  Vec2 size() const;  // canvas units: (screen width, screen height) / scale

  Vec2 screenToCanvas(Vec2 screen) const;
  Vec2 canvasToScreen(Vec2 canvasPoint) const;
  Rect canvasToScreen(const Rect& r) const;
  RectTransform::Frame rootFrame() const;

  void draw(SDL_Renderer* renderer);

  // Raycast-target graphics under a screen point, topmost first (clips, groups and inactive
  // objects respected).
  std::vector<Graphic*> raycastAll(Vec2 screen) const;
  Graphic* raycast(Vec2 screen) const;

  TextEngine& textEngine();
  Painter& painter();
  // Drops every texture made for the renderer; call before destroying a renderer the canvas drew
  // with while the canvas lives on (the render device outlives the scenes, so the game need not).
  void releaseTextures();
  int lastDrawnGraphics() const { return drawn_; }

  // One graphic in draw order with its screen rectangle.
  struct Item {
    Graphic* graphic;
    Rect screen;
    Rect clip;
    bool clipped;
    float alpha;
    bool blocksRaycasts;
  };
  // Lays the tree out and lists its graphics in draw order.
  void collect(std::vector<Item>& out) const;
  // The same list, kept from the last walk while nothing it was made from has changed.
  const std::vector<Item>& layout() const;

 private:
  void collectNode(SceneObject& obj, const RectTransform::Frame& parent, Rect clip, bool clipped, float alpha,
                   bool blocks, std::vector<Item>& out) const;
  // What a component is to the layout (rect, canvas, group, mask, graphic), worked out once per
  // class: the tree is walked for every pointer ray cast and every drawn frame.
  uint8_t kindOf(const Component& c) const;
  struct KnownKind {
    const std::type_info* type;
    uint8_t kind;
  };
  mutable std::vector<KnownKind> kinds_;
  // What the kept layout was made from: the stamp of the canvas's tree, the screen, and every
  // rectangle and group the walk read (their fields are written directly, so they are compared).
  struct RectState {
    const RectTransform* rect;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 scale;
    bool operator==(const RectState&) const = default;
  };
  struct GroupState {
    const CanvasGroup* group;
    float alpha;
    bool blocksRaycasts;
    bool operator==(const GroupState&) const = default;
  };
  static RectState stateOf(const RectTransform& rt);
  static GroupState stateOf(const CanvasGroup& g);
  bool layoutCurrent() const;
  mutable bool layoutKept_ = false;
  mutable uint64_t layoutHierarchy_ = 0;
  mutable int layoutW_ = 0, layoutH_ = 0;
  mutable Vec2 layoutReference_{};
  mutable bool layoutKeepWidth_ = true;
  mutable std::vector<RectState> rectStates_;
  mutable std::vector<GroupState> groupStates_;
  mutable std::vector<Item> layout_;
  int screenW_ = 1280;
  int screenH_ = 720;
  int drawn_ = 0;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace um::ui
