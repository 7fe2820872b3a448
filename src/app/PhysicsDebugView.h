#pragma once
// The physics debug view: F3 draws every collider and joint over the picture, through the main
// camera, so a designer can see what the car and the zombies really touch.
#include "platform/core/Engine.h"
#include "platform/render/RenderDevice.h"

namespace um {

class Input;

class PhysicsDebugView : public EngineSystem, public RenderOverlay {
 public:
  PhysicsDebugView(Engine& engine, Input& input) : engine_(engine), input_(input) {}
  bool visible = false;

  void beginFrame(Engine&) override;
  int overlayOrder() const override { return 900; }  // over the world, under the UI
  void drawOverlay(RenderDevice& device) override;

 private:
  Engine& engine_;
  Input& input_;
};

}  // namespace um
