#pragma once
// CanvasGroup: fades a panel and everything below it, and can switch off its pointer events.
#include "platform/core/Component.h"

namespace um::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // Selectables below respond only while every enclosing group allows
  bool blocksRaycasts = true;  // false: pointers pass through the whole group

  // Whether selectables below `obj` may respond (every enclosing enabled group interactable).
  static bool allowsInteraction(const SceneObject& obj);
};

}  // namespace um::ui
