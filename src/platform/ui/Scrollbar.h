#pragma once
// Scrollbar: a value from 0 to 1 (clamped; in steps when numberOfSteps > 1) and a handle whose
// length is `size` (0 to 1) of the track. Dragging the handle moves the value; pressing the track
// pages towards the pointer by one handle length.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace um::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler, public InitializePotentialDragHandler {
 public:
  Ref<RectTransform> handleRect;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float size() const { return size_; }
  void setSize(float s);

  void onEnable() override;
  void lateUpdate() override { updateVisuals(); }
  void onPointerDown(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override { e.used = true; }

  void updateVisuals();

 private:
  float clampValue(float v) const;
  RectTransform* track() const;
  float value_ = 0;
  float size_ = 0.2f;
  float grabOffset_ = 0;  // along the axis, from the handle's centre
  bool dragging_ = false;
};

}  // namespace um::ui
