#include "platform/ui/ControlPress.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/ControlList.h"
#include "platform/ui/UiSystem.h"

namespace um::ui {

bool ControlPress::press(Engine& engine, const std::string& control) {
  auto* ui = engine.system<UiSystem>();
  Input* in = engine.system<Input>();
  if (!ui || !in) return false;
  std::optional<ControlInfo> found = ControlList::find(ui->events(), control);
  if (!found) return false;
  const ControlInfo& c = *found;
  // Control rectangles are in units 720 high; the input system takes pixels of the output.
  const RenderDevice* dev = engine.system<RenderDevice>();
  float scale = dev && dev->height() > 0 ? static_cast<float>(dev->height()) / 720.0f : 1.0f;
  InputEvent down;
  down.type = InputEvent::Type::MouseDown;
  down.position = Vec2{c.x + c.w * 0.5f, c.y + c.h * 0.5f} * scale;
  in->queueEvent(down);
  releaseX_ = down.position.x;
  releaseY_ = down.position.y;
  releaseIn_ = 3;  // a click is held for a few frames, as a scripted click is
  return true;
}

void ControlPress::update(Engine& engine) {
  if (releaseIn_ < 0 || releaseIn_-- > 0) return;
  if (Input* in = engine.system<Input>()) {
    InputEvent up;
    up.type = InputEvent::Type::MouseUp;
    up.position = {releaseX_, releaseY_};
    in->queueEvent(up);
  }
}

}  // namespace um::ui
