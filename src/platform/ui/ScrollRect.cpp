/*
 * Moves a content rectangle behind a view by changing its anchoredPosition. Pointer handlers set
 * the position directly, while step() runs once per lateUpdate to glide, spring back, measure the
 * drag speed and report changes. Decisions rest on viewBounds_ and contentBounds_, both in the
 * view's own space, so updateBounds() has to run before calculateOffset() or any other reading of
 * them. Scroll bars are tied in both ways: their events move the content, and step() writes the
 * resulting position back to them without an event.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/ui/Scrollbar.h"

namespace um::ui {
namespace {

float& at(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Spring towards a target over about smoothTime seconds (critically damped).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x), the decay of a critically damped spring, with a polynomial.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target: land exactly on it with no speed left, so the
  // spring does not swing to the other side.
  if ((originalTo - current > 0) == (out > originalTo)) {
    out = originalTo;
    velocity = dt > 0 ? (out - originalTo) / dt : 0;
  }
  return out;
}

// How far an over-stretched view follows the finger: less the further it goes.
float rubberDelta(float overStretching, float viewSize) {
  // Avoids dividing by an empty view. Otherwise the result keeps the sign of the pull and
  // approaches viewSize without reaching it.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

void ScrollRect::start() {
  // The scroll bars drive the view as well as follow it.
  if (hooked_) return;
  // Guards against adding the listeners twice, which would run setNormalizedAxis() twice for one
  // bar event. The listeners hold a Ref and do nothing once it no longer yields a view.
  hooked_ = true;
  Ref<ScrollRect> self(this);
  if (Scrollbar* h = horizontalScrollbar.get())
    h->onValueChanged.addListener([self](float v) {
      if (ScrollRect* s = self.get()) s->setNormalizedAxis(v, 0);
    });
  if (Scrollbar* vb = verticalScrollbar.get())
    vb->onValueChanged.addListener([self](float v) {
      if (ScrollRect* s = self.get()) s->setNormalizedAxis(v, 1);
    });
}

void ScrollRect::updateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  viewBounds_ = view ? view->rect() : Rect{};
  if (!view || !c) {
    contentBounds_ = {};
    return;
  }
  // The content's rectangle goes through canvas space into the view's own space, so it can be
  // compared with view->rect() even when scales or parents differ.
  RectTransform::Frame vf = view->frame();
  Rect cr = c->canvasRect();
  Vec2 lo = vf.toLocal(cr.min()), hi = vf.toLocal(cr.max());
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  // Content smaller than the view fills it, placed by its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    float excess = at(viewBounds_.size(), axis) - at(size, axis);
    if (excess > 0) {
      // Shifts the centre so that the edge at the pivot stays put. View height 100, content 60,
      // pivot.y 1: excess 40, the centre drops by 20 and half the height grows from 30 to 50, so
      // the top edge does not move.
      at(centre, axis) -= excess * (at(c->pivot, axis) - 0.5f);
      at(size, axis) = at(viewBounds_.size(), axis);
    }
  }
  contentBounds_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that would close a gap between content and view edges after the content
// moved by delta; zero means no gap. View 0 to 100 and content 20 to 220 give offset.x = -20. The
// 0.001 margin keeps rounding errors from counting as a gap. The bounds must be current, and a
// disabled axis yields 0.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 lo = contentBounds_.min(), hi = contentBounds_.max();
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    float minOffset = viewBounds_.xMin() - lo.x, maxOffset = viewBounds_.xMax() - hi.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    float maxOffset = viewBounds_.yMax() - hi.y, minOffset = viewBounds_.yMin() - lo.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  // A disabled axis keeps its present coordinate, whatever the caller worked out for it.
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (!(p == c->anchoredPosition)) {
    c->anchoredPosition = p;
    updateBounds();
  }
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
  if (e.button != 0) return;
  // Pressing stops a running glide even if no drag follows.
  velocity = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !content) return;
  updateBounds();
  // From where the finger went down, so the content stays under it past the drag threshold.
  pointerStart_ = viewRect()->screenToLocal(e.pressScreenPosition);
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_ || e.button != 0 || !isActiveAndEnabled() || !content) return;
  updateBounds();
  Vec2 local = viewRect()->screenToLocal(e.screenPosition);
  // Measured from the start of the drag rather than added up per event, so the rubber effect below
  // does not build up from one event to the next.
  Vec2 position = contentStart_ + (local - pointerStart_);
  Vec2 offset = calculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // position is at the edge by now; this gives back part of the pull. Pulled 20 past the edge of
    // a view 100 wide, offset.x is -20 and rubberDelta() about -9.9, so the content shows 9.9 past
    // the edge.
    if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_.height);
  }
  setContentPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& e) {
  if (e.button != 0) return;
  // The velocity gathered by step() during the drag stays and becomes the glide.
  dragging_ = false;
}

void ScrollRect::onScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  updateBounds();
  Vec2 delta = e.scrollDelta;
  if (vertical && !horizontal) {
    // With a single enabled direction the stronger wheel axis drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  // Wheel up shows what is above: the content moves down.
  Vec2 position = content->anchoredPosition - delta * scrollSensitivity;
  if (movementType == MovementType::Clamped) position += calculateOffset(position - content->anchoredPosition);
  // Makes the next step() use a spring time three times as long, so the pull back does not fight
  // the wheel; step() clears it at its end.
  scrolling_ = true;
  setContentPosition(position);
}

void ScrollRect::lateUpdate() { step(engine().time().unscaledDeltaTime()); }

void ScrollRect::step(float dt) {
  RectTransform* c = content.get();
  if (!c) return;
  updateBounds();
  Vec2 offset = calculateOffset({});
  if (dt > 0) {
    // While dragging, the pointer alone decides the position, so spring and glide wait for the
    // release.
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
      Vec2 position = c->anchoredPosition;
      for (int axis = 0; axis < 2; ++axis) {
        if (movementType == MovementType::Elastic && at(offset, axis) != 0) {
          float speed = at(velocity, axis);
          float smooth = scrolling_ ? elasticity * 3 : elasticity;
          at(position, axis) = smoothDamp(at(c->anchoredPosition, axis), at(c->anchoredPosition, axis) + at(offset, axis),
                                          speed, smooth, dt);
          if (std::fabs(speed) < 1) speed = 0;
          at(velocity, axis) = speed;
        } else if (inertia) {
          // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135 a
          // speed of 100 falls to 13.5 after one second, however many frames that took. Below 1
          // unit per second it is cut to 0, since decay alone would not end.
          at(velocity, axis) *= std::pow(decelerationRate, dt);
          if (std::fabs(at(velocity, axis)) < 1) at(velocity, axis) = 0;
          at(position, axis) += at(velocity, axis) * dt;
        } else {
          at(velocity, axis) = 0;
        }
      }
      if (movementType == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition);
      setContentPosition(position);
    }
    if (dragging_ && inertia) {
      // Needs prevPosition_ from the last step, so it must come before the update below. The blend
      // smooths uneven pointer events: a frame of 0.02 s takes over 20% of the new speed.
      Vec2 now = (c->anchoredPosition - prevPosition_) / dt;
      velocity = Vec2::lerp(velocity, now, std::min(1.0f, dt * 10));
    }
  }
  // Compares with the last reported state, so moves made by handlers, scroll bars or other code
  // since then are reported here too.
  if (!(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(c->anchoredPosition == prevPosition_)) {
    updateScrollbars(offset);
    onValueChanged.invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition;
  }
  scrolling_ = false;
}

Vec2 ScrollRect::normalizedPosition() {
  updateBounds();
  Vec2 out{};
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    // With nothing hidden the division has no meaning, so the answer is an end, 0 or 1. Otherwise
    // content 300, view 100 and a content edge 50 below the view's give 50 / 200 = 0.25. An
    // overstretched view goes outside 0 to 1.
    if (hidden <= 0.001f) at(out, axis) = at(viewBounds_.min(), axis) > at(contentBounds_.min(), axis) + 0.001f ? 1 : 0;
    else at(out, axis) = (at(viewBounds_.min(), axis) - at(contentBounds_.min(), axis)) / hidden;
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  setNormalizedAxis(p.x, 0);
  setNormalizedAxis(p.y, 1);
}

void ScrollRect::setNormalizedAxis(float v, int axis) {
  RectTransform* c = content.get();
  if (!c) return;
  updateBounds();
  float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
  // The reverse of normalizedPosition(): v 0.25 with 200 hidden puts the content's lower edge 50
  // below the view's. v is not clamped here.
  float wantMin = at(viewBounds_.min(), axis) - v * hidden;
  float now = at(c->anchoredPosition, axis);
  float next = now + wantMin - at(contentBounds_.min(), axis);
  if (std::fabs(next - now) > 0.01f) {
    at(c->anchoredPosition, axis) = next;
    // A leftover glide would carry the content away from the position just set.
    at(velocity, axis) = 0;
    updateBounds();
  }
}

void ScrollRect::updateScrollbars(Vec2 offset) {
  Vec2 n = normalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    // The handle shrinks while the view is overstretched: view 100, content 200 and offset 20 give
    // 0.4 instead of 0.5.
    h->setSize(contentBounds_.width > 0 ? mathf::clamp01((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width) : 1);
    // Without notifying, because the bar clamps to 0..1: a position of 1.1 would come back as 1
    // and pull an overstretched view to its edge.
    h->setValueWithoutNotify(n.x);
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->setSize(contentBounds_.height > 0 ? mathf::clamp01((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height)
                                         : 1);
    v->setValueWithoutNotify(n.y);
  }
}

}  // namespace um::ui
