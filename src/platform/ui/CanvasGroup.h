#pragma once
// CanvasGroup: fades a panel and everything below it, and can switch off its pointer events.
#include <vector>

#include "platform/core/Component.h"

namespace um::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;    // Selectables below respond only while every enclosing group allows
  bool blocksRaycasts = true;  // false: pointers pass through the whole group

  // Whether selectables below `obj` may respond (every enclosing enabled group interactable).
  static bool allowsInteraction(const SceneObject& obj);
  // The group of `obj` and of each parent (the first of each object), nearest first.
  static void enclosing(const SceneObject& obj, std::vector<const CanvasGroup*>& out);
};

}  // namespace um::ui
