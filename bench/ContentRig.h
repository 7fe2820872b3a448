#pragma once
// The whole game's content in an engine that draws headless at 1280 x 720 with the UI, over an
// in-memory store: what a benchmark of a real scene starts from. Load a scene and go.
#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

namespace um {

struct ContentRig {
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  Engine engine;
  RenderDevice* device;
  ui::UiSystem* ui;
  // `draw` false skips the drawing of frames, as a headless run does.
  explicit ContentRig(bool draw = true) {
    Log::setEcho(false);
    engine.provide<PreferenceStore>(&store);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    RenderDeviceOptions o;
    o.drawOnDemand = !draw;
    device = &engine.emplaceSystem<RenderDevice>(o);
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    device->addOverlay(ui);
    registerContent(engine, library);
  }
  ~ContentRig() { device->removeOverlay(ui); }
  ContentRig(const ContentRig&) = delete;
  ContentRig& operator=(const ContentRig&) = delete;
};

}  // namespace um
