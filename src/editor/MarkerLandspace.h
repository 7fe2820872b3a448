#pragma once
// MarkerLandspace: one draggable marker: a terrain point's (its `shape` set) or a bridge end's
// (`isNotDeleted`, no shape). Yellow under the pointer, green otherwise; it follows the pointer
// from a press until any release; Escape puts it back where the drag began.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace um {

class ShapeEditor;
class SpriteRenderer;

class MarkerLandspace : public Component,
                        public ui::PointerEnterHandler,
                        public ui::PointerExitHandler,
                        public ui::PointerDownHandler,
                        public ui::PointerUpHandler {
 public:
  bool isDragging = false;
  bool isEnter = false;
  Ref<SpriteRenderer> sp;
  Ref<ShapeEditor> shape;
  int count = 0;
  bool isNotDeleted = false;

  static constexpr Color kHover{1, 235 / 255.0f, 4 / 255.0f, 1};
  static constexpr Color kIdle{0, 1, 0, 1};
  static constexpr Color kFixed{0.75f, 0.75f, 0.8f, 0.8f};

  void SetOptions(ShapeEditor* owner, int num);

  void start() override;
  void update() override;
  void onPointerEnter(ui::PointerEventData& e) override;
  void onPointerExit(ui::PointerEventData& e) override;
  void onPointerDown(ui::PointerEventData& e) override;
  void onPointerUp(ui::PointerEventData& e) override;

 private:
  bool fixed() const;
  void paint();
  Vec3 dragStart_;
};

}  // namespace um
