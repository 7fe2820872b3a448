#pragma once
// Button: calls its onClick actions when clicked (pressed and released over it without a drag
// taking the pointer), only while interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace um::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  // As a click would: nothing when not interactable or inactive.
  void press();
  void onPointerClick(PointerEventData& e) override;
};

}  // namespace um::ui
