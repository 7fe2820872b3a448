#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace um::ui {

void Graphic::awake() {
  // A graphic always has a rectangle to draw into.
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return getComponentInParent<Canvas>(); }

}  // namespace um::ui
