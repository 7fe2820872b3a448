#pragma once
// ScrollRect: a scroll view. Dragging moves `content` inside `viewport` (its own rectangle when not
// set) along the enabled directions; on release it keeps gliding with `velocity` (canvas units per
// second), slowing by `decelerationRate` per second, and an elastic view springs back inside its
// bounds (a clamped one never leaves them). Scroll bars follow and drive the position.
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace um::ui {

class Scrollbar;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  float scrollSensitivity = 40;     // canvas units per wheel step
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  Vec2 velocity{};
  UiEvent<Vec2> onValueChanged;  // the normalized position

  // 0 shows the left / bottom end of the content, 1 the right / top end.
  Vec2 normalizedPosition();
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedAxis(v, 0); }
  void setVerticalNormalizedPosition(float v) { setNormalizedAxis(v, 1); }
  void stopMovement() { velocity = {}; }
  bool isDragging() const { return dragging_; }

  void start() override;
  void lateUpdate() override;
  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onScroll(PointerEventData& e) override;

  // Advances glide and spring by dt seconds (lateUpdate does this with the real frame time).
  void step(float dt);

 private:
  RectTransform* viewRect() const;
  void updateBounds();
  Vec2 calculateOffset(Vec2 delta) const;
  void setContentPosition(Vec2 p);
  void setNormalizedAxis(float v, int axis);
  void updateScrollbars(Vec2 offset);

  Rect viewBounds_{}, contentBounds_{};
  Rect prevViewBounds_{}, prevContentBounds_{};
  Vec2 prevPosition_{};
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  bool hooked_ = false;
};

}  // namespace um::ui
