#pragma once
// Slider: a value between minValue and maxValue (clamped; rounded with wholeNumbers), shown by a
// fill rectangle and a handle, set by pressing or dragging along it.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace um::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return clampValue(value_); }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * mathf::clamp01(t)); }

  void onEnable() override;
  void lateUpdate() override { updateVisuals(); }
  void onPointerDown(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onInitializePotentialDrag(PointerEventData& e) override { e.used = true; }

  void updateVisuals();

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEventData& e);
  float value_ = 0;
};

}  // namespace um::ui
