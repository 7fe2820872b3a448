#pragma once
// ItemDragHandler: the icon of a tool bar button that a player drags out onto the map. While the
// drag goes on the icon sits under the pointer; when it ends the icon goes back into its button.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace um {

class ItemDragHandler : public Component,
                        public ui::BeginDragHandler,
                        public ui::DragHandler,
                        public ui::EndDragHandler {
 public:
  void onBeginDrag(ui::PointerEventData& e) override;
  void onDrag(ui::PointerEventData& e) override;
  void onEndDrag(ui::PointerEventData& e) override;
  bool dragging() const { return dragging_; }

 private:
  Vec2 home_{};  // the icon's place in its button, canvas units
  bool dragging_ = false;
};

}  // namespace um
