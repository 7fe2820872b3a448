#pragma once
// MouseOverEffect: a control shrinks a little while the pointer is over it (on a touch screen,
// while it is pressed) and springs back when the pointer leaves.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace um {

namespace ui {
class RectTransform;
}

class MouseOverEffect : public Component, public ui::PointerEnterHandler, public ui::PointerExitHandler {
 public:
  Ref<ui::RectTransform> _r_trans;
  Vec3 start_scale{1, 1, 1};

  static constexpr float kShrink = 0.95f;

  void start() override;
  void PointerEnter();
  void PointerExit();

  void onPointerEnter(ui::PointerEventData&) override { PointerEnter(); }
  void onPointerExit(ui::PointerEventData&) override { PointerExit(); }
};

}  // namespace um
