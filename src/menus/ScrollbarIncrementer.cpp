#include "menus/ScrollbarIncrementer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace um {

void ScrollbarIncrementer::move(float delta, float end) {
  if (!Target || !TheOtherButton) {
    Log::error("Setup ScrollbarIncrementer first!");
    return;
  }
  // A step from a scene is designer data; a non-finite one moves nothing.
  if (!std::isfinite(delta)) delta = 0;
  float v = std::clamp(Target->value() + delta, 0.0f, 1.0f);
  Target->setValue(v);
  if (auto* own = getComponent<ui::Button>()) own->setInteractable(v != end);
  TheOtherButton->setInteractable(true);
}

void ScrollbarIncrementer::Increment() { move(Step, 1); }
void ScrollbarIncrementer::Decrement() { move(-Step, 0); }

}  // namespace um
