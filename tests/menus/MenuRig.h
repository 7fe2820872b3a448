#pragma once
// The real menu scenes in a headless engine (input, UI, silent audio, an in-memory store), with a
// player's hand: find a control by name in the list of controls on screen and click it through
// scripted pointer lines, as a script of the game would.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/ControlList.h"
#include "platform/ui/UiSystem.h"

namespace um::test {

struct MenuRig {
  static constexpr float kFrame = 1.0f / 60.0f;

  PreferenceStore store{":memory:"};
  LanguageOverride language;
  TemplateLibrary library;
  Engine engine;
  Input* input = nullptr;
  AudioSystem* audio = nullptr;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui = nullptr;

  explicit MenuRig(int width = 1280, int height = 720, const std::string& lang = "") {
    language.tag = lang;
    engine.provide<LanguageOverride>(&language);
    engine.provide<PreferenceStore>(&store);
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    AudioOptions ao;
    ao.mode = AudioOptions::Mode::Off;
    audio = &engine.emplaceSystem<AudioSystem>(ao);
    RenderDeviceOptions ro;
    ro.drawOnDemand = true;
    ro.width = width;
    ro.height = height;
    device = &engine.emplaceSystem<RenderDevice>(ro);
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    ui->setScreenSize(width, height);
    ui->useInput(*input);
    device->addOverlay(ui);
    registerContent(engine, library);
  }
  ~MenuRig() { device->removeOverlay(ui); }

  // A stand-in for a scene this branch of the game does not build yet.
  void stubScene(int index, const std::string& name) {
    if (!engine.findScene(index)) engine.registerScene(index, name, [](Scene&) {});
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Loads a scene and runs its first frame.
  void open(const std::string& name) {
    ASSERT_TRUE(engine.loadSceneNow(name));
    frames(1);
  }

  const ui::ControlInfo* control(const std::string& name) {
    static thread_local std::vector<ui::ControlInfo> list;
    list = ui::ControlList::visible(ui->events());
    for (const auto& c : list)
      if (c.name == name) return &c;
    return nullptr;
  }
  // Clicks the middle of a control that is on screen and takes a press; false when it is not.
  bool click(const std::string& name) {
    const ui::ControlInfo* c = control(name);
    if (!c || !c->interactable) return false;
    int f = engine.time().frameCount() + 1;
    input->setScript(InputScript::parse(std::to_string(f) + " click " + std::to_string(c->x + c->w / 2) + " " +
                                        std::to_string(c->y + c->h / 2)));
    frames(InputScript::kClickFrames + 2);  // the release, then the scene load it may ask for
    return true;
  }
  std::string text(const std::string& name) {
    const ui::ControlInfo* c = control(name);
    return c ? c->text : "<" + name + " not on screen>";
  }
  float volume(const char* param) {
    float db = 1;
    EXPECT_TRUE(audio->mixer().getFloat(param, db));
    return db;
  }
};

}  // namespace um::test
