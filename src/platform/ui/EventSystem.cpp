/*
 * Feeds each pointer sample through update(), which raycasts, refreshes that pointer's event data,
 * then hovers, drags, presses or releases, and scrolls, in that order. What a pointer pressed,
 * drags and entered is kept by id in pointers_ between frames, so process() needs the complete set
 * of pointers each time. Handlers run at once, in the middle of these steps, so objects are held
 * as references and read again before later use. One selected object is shared by all pointers and
 * receives text and keys.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace um::ui {

// The sort is stable, so canvases of equal order stay as they were found; raycast() walks from the
// back, so the last of them is asked first.
std::vector<Canvas*> EventSystem::canvases() const {
  std::vector<Canvas*> all = engine_->findObjectsOfType<Canvas>();
  std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return all;
}

UiRaycastHit EventSystem::raycast(Vec2 screen) const {
  auto all = canvases();
  for (size_t i = all.size(); i-- > 0;)
    if (Graphic* g = all[i]->raycast(screen)) return {g, all[i]};
  return {};
}

bool EventSystem::isPointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.data.pointerEnter.get() != nullptr;
}

SceneObject* EventSystem::hovered(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.data.pointerEnter.get();
}

// The new selection is stored before the callbacks, so a handler that reads selected() sees it and
// selecting the same object again returns at once. Null clears the selection.
void EventSystem::setSelected(SceneObject* obj) {
  SceneObject* old = selected_.get();
  if (old == obj) return;
  selected_ = obj;
  if (old) executeOn<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
  if (obj) executeOn<SelectHandler>(obj, [](SelectHandler& h) { h.onSelect(); });
}

// Compares the target's chain of parents with what was entered before. Moving from one button to
// another in the same panel exits the first and enters the second, while the panel hears nothing.
// A null target exits everything.
void EventSystem::hover(Pointer& p, SceneObject* target) {
  std::vector<SceneObject*> chain;
  for (SceneObject* o = target; o; o = o->parent()) chain.push_back(o);
  // Leave what is no longer under the pointer, deepest first; then enter the new, deepest first.
  std::vector<Ref<SceneObject>> kept;
  for (auto& r : p.entered) {
    SceneObject* o = r.get();
    if (!o) continue;
    if (std::find(chain.begin(), chain.end(), o) == chain.end()) {
      // Exit handlers already find the new target in the data; the assignment after the loop
      // serves when nothing was left.
      p.data.pointerEnter = target;
      executeOn<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(p.data); });
    } else {
      kept.push_back(r);
    }
  }
  p.data.pointerEnter = target;
  for (SceneObject* o : chain) {
    bool was = std::any_of(kept.begin(), kept.end(), [&](const Ref<SceneObject>& r) { return r.get() == o; });
    if (!was) executeOn<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(p.data); });
  }
  p.entered.clear();
  for (SceneObject* o : chain) p.entered.emplace_back(o);
}

// Sends up, click and end drag while the data still names their objects, then clears it. It reads
// the hovered object, so hover() must have run for the current position.
void EventSystem::release(Pointer& p) {
  PointerEventData& d = p.data;
  SceneObject* hit = d.pointerEnter.get();
  if (SceneObject* press = d.pointerPress.get()) {
    executeOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
    // A click needs the nearest click handler under the pointer to be the pressed object itself,
    // so letting go over a button's label still clicks the button, and over nothing does not.
    SceneObject* clickTarget = findHandler<PointerClickHandler>(hit);
    if (d.eligibleForClick && clickTarget == press) {
      ++d.clickCount;
      executeOn<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    }
  }
  if (d.dragging)
    if (SceneObject* drag = d.pointerDrag.get())
      executeOn<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(d); });
  d.pointerPress.reset();
  d.pointerDrag.reset();
  d.dragging = false;
  d.eligibleForClick = false;
  p.pressed = false;
}

void EventSystem::update(Pointer& p, const PointerSample& s) {
  PointerEventData& d = p.data;
  UiRaycastHit hit = raycast(s.screenPosition);
  SceneObject* target = hit ? &hit.graphic->gameObject() : nullptr;
  Vec2 prev = d.screenPosition;
  bool first = !p.seen;
  p.seen = true;
  d.pointerId = s.id;
  d.button = s.button;
  d.screenPosition = s.screenPosition;
  // The first sample has no earlier position; a zero delta keeps it from counting as a jump.
  d.screenDelta = first ? Vec2{} : s.screenPosition - prev;
  d.canvas = hit.canvas;
  Canvas* ref = hit.canvas;
  // Off every widget the top canvas supplies the coordinates, so a drag that leaves the UI still
  // gets canvas positions.
  if (!ref) {
    auto all = canvases();
    ref = all.empty() ? nullptr : all.back();
  }
  if (ref) {
    float k = ref->scaleFactor();
    d.canvasPosition = ref->screenToCanvas(s.screenPosition);
    // Canvas y points up: at scale 2 a screen move of (10, 6) becomes (5, -3).
    d.canvasDelta = {d.screenDelta.x / k, -d.screenDelta.y / k};
  }
  d.scrollDelta = s.scrollDelta;

  bool mouse = s.id < 0;
  // Touches hover only while down; the mouse always.
  if (mouse || s.pressed || p.pressed) hover(p, target);

  // Moves of a held pointer: drag.
  if (p.pressed && d.screenDelta.lengthSquared() > 0) {
    SceneObject* drag = d.pointerDrag.get();
    // Measured from the press point, not per frame: with a threshold of 10, moves of 6 and then 5
    // pixels the same way begin the drag on the second.
    if (drag && !d.dragging && (s.screenPosition - d.pressScreenPosition).length() >= dragThreshold) {
      d.dragging = true;
      executeOn<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
      if (SceneObject* press = d.pointerPress.get(); press && press != drag) {
        executeOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
        d.eligibleForClick = false;
        // Cleared so that release() sends this object no second up event.
        d.pointerPress.reset();
      }
    }
    // Read again, since the begin handler may have changed or removed the dragged object.
    if (d.dragging && (drag = d.pointerDrag.get()))
      executeOn<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(d); });
  }

  if (s.pressed && !p.pressed) {
    p.pressed = true;
    d.pressScreenPosition = s.screenPosition;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pressTime = engine_->time().realtimeSinceStartup();
    SceneObject* press = nullptr;
    // The nearest object that handles the down event takes it and parents above are not told;
    // without one, the nearest click handler counts as pressed.
    for (SceneObject* o = target; o && !press; o = o->parent())
      if (executeOn<PointerDownHandler>(o, [&](PointerDownHandler& h) { h.onPointerDown(d); })) press = o;
    if (!press) press = findHandler<PointerClickHandler>(target);
    d.pointerPress = press;
    SceneObject* drag = findHandler<BeginDragHandler>(target);
    if (!drag) drag = findHandler<DragHandler>(target);
    d.pointerDrag = drag;
    if (drag)
      executeOn<InitializePotentialDragHandler>(
          drag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
    // Pressing elsewhere moves the keyboard focus.
    setSelected(press ? press : target);
  } else if (!s.pressed && p.pressed) {
    release(p);
    // A lifted touch leaves its widgets, but only after release() has used the hovered object for
    // the click.
    if (!mouse) hover(p, nullptr);
  }

  if (s.scrollDelta.lengthSquared() > 0)
    if (SceneObject* sc = findHandler<ScrollHandler>(target))
      executeOn<ScrollHandler>(sc, [&](ScrollHandler& h) { h.onScroll(d); });
  // Set only during update(), so handlers called when process() drops a vanished pointer see a
  // null canvas.
  d.canvas = nullptr;
}

void EventSystem::process(std::span<const PointerSample> samples) {
  std::vector<int> present;
  for (const PointerSample& s : samples) {
    auto [it, inserted] = pointers_.try_emplace(s.id);
    Pointer& p = it->second;
    if (inserted) p.seen = false;
    update(p, s);
    present.push_back(s.id);
  }
  // Pointers that vanished were lifted where they were last seen.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (std::find(present.begin(), present.end(), it->first) != present.end()) {
      ++it;
      continue;
    }
    Pointer& p = it->second;
    // Released before the hover is cleared, so a press that vanished over its own widget can still
    // click.
    if (p.pressed) release(p);
    hover(p, nullptr);
    it = pointers_.erase(it);
  }
}

void EventSystem::textInput(std::string_view utf8) {
  if (SceneObject* s = selected_.get())
    executeOn<TextInputHandler>(s, [&](TextInputHandler& h) { h.onTextInput(utf8); });
}

void EventSystem::keyDown(UiKey key) {
  if (SceneObject* s = selected_.get()) executeOn<TextInputHandler>(s, [&](TextInputHandler& h) { h.onKey(key); });
}

}  // namespace um::ui
