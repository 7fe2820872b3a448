#pragma once
// UiSystem: joins the UI to the frame. Each frame (beginFrame, after the input system has polled)
// it takes the pointers from `pointerSource` and routes them through its EventSystem; the render
// device draws it as an overlay, and it draws every active canvas in sorting order. The app adds
// it after the input system and registers it with the device:
//   auto& ui = engine.emplaceSystem<ui::UiSystem>(engine);
//   device.addOverlay(&ui);
//   ui.useInput(input);  // pointers, editing keys and typed letters from the input system
// (or sets pointerSource itself and forwards text to ui.events()).
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/EventSystem.h"

struct SDL_Renderer;

namespace um {
class Input;
}

namespace um::ui {

class UiSystem : public EngineSystem, public RenderOverlay {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine), events_(engine) {}

  std::function<std::vector<PointerSample>()> pointerSource;
  // Called each frame after the pointers; typed text and editing keys for the selected field.
  std::function<void(EventSystem&)> keySource;

  // Takes pointers, editing keys and typed characters from the input system. The input system
  // reports keys, not text, so typing gives the characters of the keyboard's letter, digit and
  // punctuation keys (enough for a player's name).
  void useInput(Input& input);
  // The mouse and every finger; the mouse is left out while fingers are down, as SDL mirrors the
  // first finger onto it.
  static std::vector<PointerSample> pointersFrom(const Input& input);
  static void keysFrom(const Input& input, EventSystem& events);

  EventSystem& events() { return events_; }
  // The screen size canvases use before they are first drawn (raycasts of the first frame).
  void setScreenSize(int width, int height);

  void beginFrame(Engine& engine) override;
  int overlayOrder() const override { return 1000; }
  void drawOverlay(RenderDevice& device) override;
  void drawCanvases(SDL_Renderer* renderer);

 private:
  Engine& engine_;
  EventSystem events_;
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace um::ui
