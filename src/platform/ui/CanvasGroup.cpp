/*
 * Both walks climb from the object itself through its parents, considering one group per object;
 * the interaction check skips disabled groups, while the enclosing list includes them.
 */
#include "platform/ui/CanvasGroup.h"

namespace um::ui {

bool CanvasGroup::allowsInteraction(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

void CanvasGroup::enclosing(const SceneObject& obj, std::vector<const CanvasGroup*>& out) {
  out.clear();
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>()) out.push_back(g);
}

}  // namespace um::ui
