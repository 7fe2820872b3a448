#include "editor/ItemDragHandler.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace um {

void ItemDragHandler::onBeginDrag(ui::PointerEventData& e) {
  auto* rt = getComponent<ui::RectTransform>();
  if (!rt) return;
  if (!dragging_) home_ = rt->anchoredPosition;
  dragging_ = true;
  onDrag(e);
}

void ItemDragHandler::onDrag(ui::PointerEventData& e) {
  auto* rt = getComponent<ui::RectTransform>();
  if (!rt || !dragging_) return;
  // The pointer in the icon's own space is how far its pivot must move (the icon is not scaled).
  rt->anchoredPosition += rt->screenToLocal(e.screenPosition);
}

void ItemDragHandler::onEndDrag(ui::PointerEventData&) {
  if (auto* rt = getComponent<ui::RectTransform>(); rt && dragging_) rt->anchoredPosition = home_;
  dragging_ = false;
}

}  // namespace um
