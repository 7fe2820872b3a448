#include "gameplay/OnScreenButton.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace um {

void OnScreenButton::lateUpdate() {
  Input* input = engine().system<Input>();
  auto* rt = getComponent<ui::RectTransform>();
  if (!input || !rt) return;
  // Register the rest size, not the sunk one, so a thumb near the edge keeps holding.
  transform().setLocalScale({1, 1, 1});
  ui::Rect r = rt->screenRect();
  input->setButtonRect(buttonName, {r.x, r.y, r.width, r.height});
  float s = input->getButton(buttonName) ? pressedScale : 1.0f;
  transform().setLocalScale({s, s, 1});
}

void OnScreenButton::onDisable() {
  if (Input* input = engine().system<Input>()) input->clearButtonRect(buttonName);
}

}  // namespace um
