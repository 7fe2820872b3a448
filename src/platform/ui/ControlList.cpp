#include "platform/ui/ControlList.h"

#include <algorithm>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

namespace um::ui {
namespace {

// The first active label in the object's tree, depth first.
const Text* labelOf(const SceneObject& obj) {
  if (!obj.activeInHierarchy()) return nullptr;
  if (const Text* t = obj.getComponent<Text>(); t && t->isActiveAndEnabled()) return t;
  for (const SceneObject* ch : obj.children())
    if (const Text* t = labelOf(*ch)) return t;
  return nullptr;
}

bool isPartOf(const SceneObject* o, const SceneObject* control) {
  for (; o; o = o->parent())
    if (o == control) return true;
  return false;
}

// Every control in draw order, or only those named `only` when it is set (the others are passed over
// before their labels and hit tests are worked out); `take` returns false to stop the walk.
template <class Take>
void eachControl(const EventSystem& events, const std::string* only, Take&& take) {
  std::set<const SceneObject*> listed;
  std::vector<Canvas::Item> items;
  for (Canvas* canvas : events.canvases()) {
    if (!canvas->isActiveAndEnabled()) continue;
    items.clear();
    canvas->collect(items);
    // Units whose height is 720, as scripted pointer lines use, whatever the canvas's own scale.
    const float k = static_cast<float>(canvas->screenHeight()) / 720.0f;
    for (const Canvas::Item& it : items) {
      const SceneObject* obj = &it.graphic->gameObject();
      if (only && obj->name != *only) continue;
      if (listed.count(obj) || it.alpha <= 0 || !it.graphic->isActiveAndEnabled()) continue;
      const Selectable* sel = nullptr;
      for (auto& c : obj->components())
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled()) sel = s;
      const ScrollRect* scroll = obj->getComponent<ScrollRect>();
      if (scroll && !scroll->isActiveAndEnabled()) scroll = nullptr;
      if (!sel && !scroll) continue;
      Rect r = it.clipped ? Rect::intersect(it.screen, it.clip) : it.screen;
      if (r.width <= 0 || r.height <= 0) continue;
      listed.insert(obj);
      ControlInfo info;
      info.name = obj->name;
      if (sel)
        if (const Text* t = labelOf(*obj)) info.text = stripMarkup(t->text);
      info.x = r.x / k;
      info.y = r.y / k;
      info.w = r.width / k;
      info.h = r.height / k;
      UiRaycastHit top = events.raycast(r.center());
      bool reachable = top && isPartOf(&top.graphic->gameObject(), obj);
      info.interactable = reachable && (sel ? sel->isInteractable() : true);
      if (!take(std::move(info))) return;
    }
  }
}

}  // namespace

std::vector<ControlInfo> ControlList::visible(const EventSystem& events) {
  std::vector<ControlInfo> out;
  eachControl(events, nullptr, [&](ControlInfo&& info) {
    out.push_back(std::move(info));
    return true;
  });
  return out;
}

std::optional<ControlInfo> ControlList::find(const EventSystem& events, const std::string& name) {
  std::optional<ControlInfo> found;
  // Only an object with a working selectable or scroll view is a control: when none of that name
  // is about, no canvas needs to be walked (a bot asks for a panel's button every frame).
  auto named = [&](const auto& all) {
    return std::any_of(all.begin(), all.end(), [&](const Component* c) { return c->isActiveAndEnabled() && c->gameObject().name == name; });
  };
  Engine& engine = events.engine();
  if (!named(engine.findObjectsOfType<Selectable>()) && !named(engine.findObjectsOfType<ScrollRect>())) return found;
  eachControl(events, &name, [&](ControlInfo&& info) {
    if (info.interactable) found = std::move(info);
    return !found;
  });
  return found;
}

}  // namespace um::ui
