#pragma once
// ProgressFill: fills a progress bar's image up to its marker, so the bar shows how far the car
// has come. The marker's local x runs from -halfLength (start) to +halfLength (finish).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {
namespace ui {
class Image;
class RectTransform;
}  // namespace ui

class ProgressFill : public Component {
 public:
  Ref<ui::RectTransform> marker;
  Ref<ui::Image> fill;
  float halfLength = 200;

  void lateUpdate() override;
};

}  // namespace um
