#pragma once
// WorldPointerSystem: pointer events on objects of the world (editor markers, props). Each frame,
// after the UI system has routed the same pointers to the widgets, it turns every pointer into
// world units through the main camera and asks physics which colliders hold that point. Of those,
// the nearest (lowest z) whose object or a parent has a pointer handler is the pointer's target;
// it hears enter and leave, press, begin drag / drag / end drag, release and click through the
// handler interfaces that widgets use (PointerEvents.h), with `worldPosition` filled in.
//
// - A pointer over a widget reaches no world object, and a press that began over a widget belongs
//   to the UI until it is released.
// - A release always goes to the object that took the press, wherever the pointer is by then, so
//   a drag can never be left hanging.
// - A press on empty world goes to `fallback` when it is set (a map that pans or takes taps).
// - cancel() ends every press now (Escape): the pressed objects hear a release, no click.
//
// Add it after the UI system: engine.emplaceSystem<ui::WorldPointerSystem>(ui);
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"

namespace um::ui {

class UiSystem;

class WorldPointerSystem : public EngineSystem {
 public:
  explicit WorldPointerSystem(UiSystem& ui);

  // The pointers of a frame; the UI system's source when not set.
  std::function<std::vector<PointerSample>()> pointerSource;
  Ref<SceneObject> fallback;
  float dragThreshold = 10;  // screen pixels before a held pointer starts a drag

  SceneObject* hovered(int pointerId = -1) const;
  SceneObject* pressed(int pointerId = -1) const;
  bool pressIsOverUi(int pointerId = -1) const;  // the held pointer went down on a widget
  bool dragging(int pointerId = -1) const;
  void cancel();

  // Routes one frame's pointers (beginFrame does this with pointerSource).
  void process(Engine& engine, const std::vector<PointerSample>& pointers);

  void beginFrame(Engine& engine) override;
  void sceneUnloading(Engine&, Scene&) override { pointers_.clear(); }

 private:
  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    bool pressOverUi = false;
    bool seen = false;
  };
  SceneObject* targetAt(Engine& engine, Vec2 world) const;
  void update(Engine& engine, Pointer& p, const PointerSample& s);
  void hover(Pointer& p, SceneObject* target);
  void release(Pointer& p, bool click);

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
};

}  // namespace um::ui
