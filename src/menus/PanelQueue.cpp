/*
 * Drops closed panels from order_, appends newly opened ones, then shows only the front panel.
 * Panels found open in the same refresh queue in the order of the panels list.
 */
#include "menus/PanelQueue.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"

namespace um {

void PanelQueue::Refresh() {
  std::erase_if(order_, [](const Ref<SceneObject>& p) { return !p || !p->activeSelf(); });
  for (const Ref<SceneObject>& p : panels) {
    if (!p || !p->activeSelf()) continue;
    bool queued = std::any_of(order_.begin(), order_.end(), [&](const Ref<SceneObject>& q) { return q == p; });
    if (!queued) order_.push_back(p);
  }
  for (const Ref<SceneObject>& p : panels) {
    if (!p) continue;
    auto* group = p->getComponent<ui::CanvasGroup>();
    if (!group) group = &p->addComponent<ui::CanvasGroup>();
    bool shown = !order_.empty() && order_.front() == p;
    // Waiting panels are hidden through their group and stay active, because an inactive panel
    // would be dropped from order_.
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
  }
}

}  // namespace um
