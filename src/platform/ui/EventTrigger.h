#pragma once
// EventTrigger: pointer events as action lists, for widgets wired up in code without a class of
// their own (a press-and-hold control, a panel that closes when tapped).
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace um::ui {

class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  UiEvent<PointerEventData&> pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick, beginDrag, drag,
      endDrag;

  void onPointerEnter(PointerEventData& e) override { pointerEnter.invoke(e); }
  void onPointerExit(PointerEventData& e) override { pointerExit.invoke(e); }
  void onPointerDown(PointerEventData& e) override { pointerDown.invoke(e); }
  void onPointerUp(PointerEventData& e) override { pointerUp.invoke(e); }
  void onPointerClick(PointerEventData& e) override { pointerClick.invoke(e); }
  void onBeginDrag(PointerEventData& e) override { beginDrag.invoke(e); }
  void onDrag(PointerEventData& e) override { drag.invoke(e); }
  void onEndDrag(PointerEventData& e) override { endDrag.invoke(e); }
};

}  // namespace um::ui
