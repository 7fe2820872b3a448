/*
 * Scales the control to 0.95 of its starting size on pointer enter and restores it on exit. Both
 * work from the scale stored in start(), so repeated enters do not shrink it further.
 */
#include "menus/MouseOverEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace um {

void MouseOverEffect::start() {
  if (!_r_trans) _r_trans = getComponent<ui::RectTransform>();
  start_scale = _r_trans ? _r_trans->transform().localScale() : transform().localScale();
}

void MouseOverEffect::PointerEnter() {
  Transform& t = _r_trans ? _r_trans->transform() : transform();
  t.setLocalScale(start_scale * kShrink);
}

void MouseOverEffect::PointerExit() {
  Transform& t = _r_trans ? _r_trans->transform() : transform();
  t.setLocalScale(start_scale);
}

}  // namespace um
