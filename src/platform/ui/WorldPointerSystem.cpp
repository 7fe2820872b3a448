/*
 * Keeps one record per pointer id in `pointers_` and brings it up to date once a frame. process
 * hands each sample to update, which refreshes the event data, settles hover, then continues a
 * held press, and last starts or ends one. Because drags are handled before the release, the
 * movement of the final frame still arrives as a drag. Records whose id is absent from the samples
 * are released without a click and erased.
 */
#include "platform/ui/WorldPointerSystem.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace um::ui {
namespace {

// Disabled components don't count, so an object whose handlers are all switched off lets the
// search go on to its parent.
bool hasHandler(const SceneObject& o) {
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    Component* k = c.get();
    if (dynamic_cast<PointerEnterHandler*>(k) || dynamic_cast<PointerExitHandler*>(k) ||
        dynamic_cast<PointerDownHandler*>(k) || dynamic_cast<PointerUpHandler*>(k) ||
        dynamic_cast<PointerClickHandler*>(k) || dynamic_cast<DragHandler*>(k) || dynamic_cast<BeginDragHandler*>(k))
      return true;
  }
  return false;
}

SceneObject* handlerAbove(SceneObject* obj) {
  for (SceneObject* o = obj; o; o = o->parent())
    if (o->activeInHierarchy() && hasHandler(*o)) return o;
  return nullptr;
}

}  // namespace

WorldPointerSystem::WorldPointerSystem(UiSystem& ui) : ui_(ui) {}

// Null means either an unknown pointer or one that is over nothing.
SceneObject* WorldPointerSystem::hovered(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.data.pointerEnter.get();
}

SceneObject* WorldPointerSystem::pressed(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : it->second.data.pointerPress.get();
}

bool WorldPointerSystem::pressIsOverUi(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.pressed && it->second.pressOverUi;
}

bool WorldPointerSystem::dragging(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.data.dragging;
}

SceneObject* WorldPointerSystem::targetAt(Engine& engine, Vec2 world) const {
  if (!engine.system<PhysicsWorld>()) return nullptr;
  std::vector<Collider2D*> hits = PhysicsWorld::of(engine).overlapPointAll(world);
  // The sort is stable, so colliders at equal z keep the order physics gave them. With z values 2,
  // -1 and 0 the search runs -1, 0, 2, and a collider without a handler above it doesn't hide
  // those behind.
  std::stable_sort(hits.begin(), hits.end(), [](Collider2D* a, Collider2D* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  for (Collider2D* c : hits)
    if (SceneObject* o = handlerAbove(&c->gameObject())) return o;
  return nullptr;
}

// The new target is stored before the handlers run, so the old object hears its exit when
// `pointerEnter` already names the new one. An unchanged target sends nothing.
void WorldPointerSystem::hover(Pointer& p, SceneObject* target) {
  SceneObject* old = p.data.pointerEnter.get();
  if (old == target) return;
  p.data.pointerEnter = target;
  if (old) executeOn<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.onPointerExit(p.data); });
  if (target) executeOn<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.onPointerEnter(p.data); });
}

// The handlers run before the fields are reset, so they still see the press and the drag. The
// order is up, click, end drag; a drag that has begun has already cleared `eligibleForClick`.
void WorldPointerSystem::release(Pointer& p, bool click) {
  PointerEventData& d = p.data;
  if (SceneObject* press = d.pointerPress.get()) {
    executeOn<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(d); });
    if (click && d.eligibleForClick) {
      ++d.clickCount;
      executeOn<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(d); });
    }
  }
  if (d.dragging)
    if (SceneObject* drag = d.pointerDrag.get()) executeOn<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(d); });
  d.pointerPress.reset();
  d.pointerDrag.reset();
  d.dragging = false;
  d.eligibleForClick = false;
  p.pressed = false;
  p.pressOverUi = false;
}

void WorldPointerSystem::update(Engine& engine, Pointer& p, const PointerSample& s) {
  PointerEventData& d = p.data;
  bool first = !p.seen;
  p.seen = true;
  Vec2 prev = d.screenPosition;
  d.pointerId = s.id;
  d.button = s.button;
  d.screenPosition = s.screenPosition;
  // A new pointer has no previous position, so its first delta is zero instead of a jump from the
  // default position.
  d.screenDelta = first ? Vec2{} : s.screenPosition - prev;
  d.scrollDelta = s.scrollDelta;
  Camera* cam = Camera::main(engine);
  if (cam) d.worldPosition = cam->screenToWorld(s.screenPosition);

  bool overUi = static_cast<bool>(ui_.events().raycast(s.screenPosition));
  // A press held since it went down on a widget keeps the world out until it is released.
  bool blocked = overUi || (p.pressed && p.pressOverUi);
  SceneObject* target = (!cam || blocked) ? nullptr : targetAt(engine, d.worldPosition);
  bool mouse = s.id < 0;
  // A negative id is the mouse, which hovers with no button down; a finger hovers only while it
  // touches or in the frame it lifts.
  if (mouse || s.pressed || p.pressed) hover(p, target);

  if (p.pressed && !p.pressOverUi && d.screenDelta.lengthSquared() > 0) {
    SceneObject* drag = d.pointerDrag.get();
    // The distance is measured from the press, not from the last frame: down at (100, 100) and now
    // at (106, 108) is 10 pixels, which meets the default threshold. The click is lost from here
    // on, even if the object has no drag handler.
    if (drag && !d.dragging && (s.screenPosition - d.pressScreenPosition).length() >= dragThreshold) {
      d.dragging = true;
      d.eligibleForClick = false;
      executeOn<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
    }
    // Read again because onBeginDrag may have called cancel(), which clears both the flag and the
    // object.
    if (d.dragging && (drag = d.pointerDrag.get())) executeOn<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(d); });
  }

  if (s.pressed && !p.pressed) {
    p.pressed = true;
    p.pressOverUi = overUi;
    d.pressScreenPosition = s.screenPosition;
    d.dragging = false;
    d.eligibleForClick = !overUi;
    d.pressTime = engine.time().realtimeSinceStartup();
    if (!overUi) {
      // Without a main camera the target is null, so a press off the widgets goes to `fallback` in
      // that case too.
      SceneObject* press = target ? target : fallback.get();
      d.pointerPress = press;
      d.pointerDrag = press;
      if (press) executeOn<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(d); });
    }
  } else if (!s.pressed && p.pressed) {
    release(p, true);
    // A lifted finger is over nothing, while the mouse stays where it is and keeps its hover.
    if (!mouse) hover(p, nullptr);
  }
}

void WorldPointerSystem::process(Engine& engine, const std::vector<PointerSample>& samples) {
  std::vector<int> present;
  for (const PointerSample& s : samples) {
    auto [it, inserted] = pointers_.try_emplace(s.id);
    update(engine, it->second, s);
    present.push_back(s.id);
  }
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (std::find(present.begin(), present.end(), it->first) != present.end()) {
      ++it;
      continue;
    }
    if (it->second.pressed) release(it->second, false);
    hover(it->second, nullptr);
    it = pointers_.erase(it);
  }
}

// Afterwards pressed() gives null but pressIsOverUi() gives true, wherever the press began. Hover
// ends in the next update, since the held press then blocks the world.
void WorldPointerSystem::cancel() {
  for (auto& [id, p] : pointers_)
    if (p.pressed) {
      release(p, false);
      // The button is still down: keep its press away from the world until it is let go.
      p.pressed = true;
      p.pressOverUi = true;
    }
}

void WorldPointerSystem::beginFrame(Engine& engine) {
  // With neither source set, process doesn't run and the records stay as they are.
  if (pointerSource) process(engine, pointerSource());
  else if (ui_.pointerSource) process(engine, ui_.pointerSource());
}

}  // namespace um::ui
