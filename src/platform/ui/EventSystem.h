#pragma once
// EventSystem: turns the pointers of a frame into widget events. The app (UiSystem) calls
// process() once per frame with every pointer that is present: the mouse and each touch, with its
// screen position and whether it is pressed. A pointer missing from a frame has been lifted.
//
// Per pointer and frame: enter/leave as the hovered object changes (touches hover only while down),
// then move and drag (begin drag after `dragThreshold` pixels; a drag taken by another object than
// the pressed one cancels the press), then press or release with the click, and the scroll wheel.
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace um {
class Engine;
}

namespace um::ui {

class Canvas;
class Graphic;

struct PointerSample {
  int id = -1;              // -1 the mouse, 0.. touches
  Vec2 screenPosition{};    // pixels, y down
  bool pressed = false;     // main button or finger down
  Vec2 scrollDelta{};       // wheel steps this frame (mouse)
  int button = 0;
};

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(&engine) {}
  Engine& engine() const { return *engine_; }

  float dragThreshold = 10;  // screen pixels

  void process(std::span<const PointerSample> pointers);
  void process(const PointerSample& one) { process(std::span<const PointerSample>(&one, 1)); }
  void textInput(std::string_view utf8);
  void keyDown(UiKey key);

  // The topmost raycast target under a screen point over every active canvas.
  UiRaycastHit raycast(Vec2 screen) const;
  // Whether the pointer is over a widget now (world clicks ignore such pointers).
  bool isPointerOverUi(int pointerId = -1) const;
  SceneObject* hovered(int pointerId = -1) const;

  SceneObject* selected() const { return selected_.get(); }
  void setSelected(SceneObject* obj);

  // Canvases of both scenes, in draw order (the last is on top).
  std::vector<Canvas*> canvases() const;

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    bool seen = false;
    std::vector<Ref<SceneObject>> entered;  // hovered object and its parents, deepest first
  };
  void update(Pointer& p, const PointerSample& s);
  void release(Pointer& p);
  void hover(Pointer& p, SceneObject* target);
  Engine* engine_;
  std::map<int, Pointer> pointers_;
  Ref<SceneObject> selected_;
};

// Sends an event to every enabled handler of type H on one object. Returns whether any took it.
template <class H, class F>
bool executeOn(SceneObject* obj, F&& fn) {
  if (!obj || !obj->activeInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : obj->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
  return !targets.empty();
}

// The object itself or its nearest parent with an enabled handler of type H.
template <class H>
SceneObject* findHandler(SceneObject* obj) {
  for (SceneObject* o = obj; o; o = o->parent()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
  }
  return nullptr;
}

}  // namespace um::ui
