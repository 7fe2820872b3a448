/*
 * Keeps a value and a handle size, both from 0 to 1, and shows them by setting the handle's
 * anchors within its parent. Pointer input is measured in that same parent, turned back into a
 * value and passed to setValue(), which clamps, redraws and notifies. A press on the handle stores
 * the grab offset that the following drag relies on.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

namespace um::ui {
namespace {

bool reversed(ScrollbarDirection d) {
  return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
int axisOf(ScrollbarDirection d) {
  return d == ScrollbarDirection::LeftToRight || d == ScrollbarDirection::RightToLeft ? 0 : 1;
}
float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float Scrollbar::clampValue(float v) const {
  if (std::isnan(v)) v = 0;
  v = mathf::clamp01(v);
  // Five steps allow 0, 0.25, 0.5, 0.75 and 1: 0.6 * 4 = 2.4 rounds to 2 and gives 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

void Scrollbar::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  updateVisuals();
}

void Scrollbar::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping and stepping, so input that lands on the same step raises no event.
  if (value_ != before) onValueChanged.invoke(value_);
}

void Scrollbar::setSize(float s) {
  size_ = std::isnan(s) ? 0 : mathf::clamp01(s);
  updateVisuals();
}

void Scrollbar::onEnable() {
  Selectable::onEnable();
  updateVisuals();
}

void Scrollbar::updateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  int axis = axisOf(direction);
  // The handle's start travels only over the free part of the track: value 0.25 and size 0.2 give
  // 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float start = value_ * (1 - size_);
  if (reversed(direction)) start = 1 - size_ - start;
  Vec2 lo{0, 0}, hi{1, 1};
  at(lo, axis) = start;
  at(hi, axis) = start + size_;
  handle->anchorMin = lo;
  handle->anchorMax = hi;
}

RectTransform* Scrollbar::track() const {
  if (RectTransform* h = handleRect.get())
    if (RectTransform* p = h->parentRect()) return p;
  return getComponent<RectTransform>();
}

void Scrollbar::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (e.button != 0 || !isInteractable()) return;
  RectTransform* handle = handleRect.get();
  int axis = axisOf(direction);
  if (handle && handle->containsScreenPoint(e.screenPosition)) {
    RectTransform* t = track();
    Vec2 local = t->screenToLocal(e.screenPosition);
    Rect trackRect = t->rect();
    float handleCentre = at(trackRect.min(), axis) + at(trackRect.size(), axis) *
                                                         (at(handle->anchorMin, axis) + at(handle->anchorMax, axis)) * 0.5f;
    // Remembers where on the handle the press fell, so the drag does not make it jump to centre
    // itself under the pointer.
    grabOffset_ = at(local, axis) - handleCentre;
    return;
  }
  // On the track: page towards the pointer.
  grabOffset_ = 0;
  RectTransform* t = track();
  if (!t) return;
  Rect r = t->rect();
  float len = at(r.size(), axis);
  if (len <= 0) return;
  float p = (at(t->screenToLocal(e.screenPosition), axis) - at(r.min(), axis)) / len;
  if (reversed(direction)) p = 1 - p;
  // Both p and this centre run in the value's direction. At value 0 and size 0.2 the centre is
  // 0.1, so a press at 0.7 raises the value to 0.2.
  float handleCentre = value_ * (1 - size_) + size_ * 0.5f;
  setValue(value_ + (p > handleCentre ? size_ : -size_));
}

void Scrollbar::onBeginDrag(PointerEventData& e) { dragging_ = e.button == 0 && isInteractable(); }

void Scrollbar::onDrag(PointerEventData& e) {
  if (!dragging_ || !isInteractable()) return;
  RectTransform* t = track();
  if (!t) return;
  int axis = axisOf(direction);
  Rect r = t->rect();
  float len = at(r.size(), axis);
  float room = len * (1 - size_);
  // A handle as long as the track has nowhere to go, and room is the divisor below.
  if (room <= 0) return;
  float centre = at(t->screenToLocal(e.screenPosition), axis) - grabOffset_;
  // Undoes updateVisuals(): on a track from -50 to 50 with size 0.2, a centre at 0 gives (0 + 50 -
  // 10) / 80 = 0.5.
  float start = (centre - at(r.min(), axis) - len * size_ * 0.5f) / room;
  setValue(reversed(direction) ? 1 - start : start);
}

}  // namespace um::ui
