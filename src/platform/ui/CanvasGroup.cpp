#include "platform/ui/CanvasGroup.h"

namespace um::ui {

bool CanvasGroup::allowsInteraction(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace um::ui
