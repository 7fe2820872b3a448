/*
 * Maps a value between two limits to the anchors of a fill and a handle, and a pointer position
 * back to a value. Presses and drags both end in setFromPointer(), which measures the pointer
 * within the parent of the handle or fill, the same rectangle their anchors refer to.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace um::ui {
namespace {

bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int axisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float Slider::clampValue(float v) const {
  // Sorting the limits lets minValue be the larger one; clamping needs them in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = mathf::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by.
  if (maxValue == minValue) return 0;
  return mathf::inverseLerp(minValue, maxValue, value());
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

void Slider::setValue(float v) {
  float before = value();
  setValueWithoutNotify(v);
  // Compares the stored values, so input that clamps or rounds to the present value stays silent.
  if (value() != before) onValueChanged.invoke(value());
}

void Slider::onEnable() {
  Selectable::onEnable();
  // Brings the value within the current limits without raising an event.
  value_ = clampValue(value_);
  updateVisuals();
}

void Slider::updateVisuals() {
  int axis = axisOf(direction);
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // At n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed.
    if (reversed(direction)) at(lo, axis) = 1 - n;
    else at(hi, axis) = n;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    float p = reversed(direction) ? 1 - n : n;
    // Both anchors meet at one point, so along the axis the handle's length comes from its
    // sizeDelta alone.
    at(lo, axis) = p;
    at(hi, axis) = p;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::setFromPointer(const PointerEventData& e) {
  // The area the value spans: the handle's or the fill's parent, else the slider itself.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = getComponent<RectTransform>();
  if (!area) return;
  int axis = axisOf(direction);
  Rect r = area->rect();
  Vec2 local = area->screenToLocal(e.screenPosition);
  float len = at(r.size(), axis);
  if (len <= 0) return;
  // A pointer beyond either end counts as that end. In an area from -100 to 100, local -50 gives
  // 0.25, or 0.75 when reversed.
  float t = mathf::clamp01((at(local, axis) - at(r.min(), axis)) / len);
  if (reversed(direction)) t = 1 - t;
  setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  // Checked again because the base method's early return does not stop this one.
  if (e.button != 0 || !isInteractable()) return;
  setFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
  if (e.button != 0 || !isInteractable()) return;
  setFromPointer(e);
}

}  // namespace um::ui
