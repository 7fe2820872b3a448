#pragma once
// The garage scene as the game builds it, over an in-memory store and a data folder of its own,
// driven by pointer events as a player would: clicks on named controls and drags over the carousel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "menus/ButtonUpgrade.h"
#include "menus/ConfirmMenu.h"
#include "menus/MainMenuManager.h"
#include "menus/ScrollSnapRect.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace um::test {

class GarageFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  GarageFixture() {
    dataDir = std::filesystem::temp_directory_path() /
              ("um_garage_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    folder.emplace(DataFolder::open(dataDir).value());
    engine.provide<PreferenceStore>(&store);
    engine.provide<DataFolder>(&*folder);
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    registerContent(engine, library);
  }
  ~GarageFixture() override { std::filesystem::remove_all(dataDir); }

  // Loads the garage and runs its first frame (creation and start).
  MainMenuManager& load() {
    engine.loadSceneNow(2);
    fitCanvases();
    frames(1);
    return *MainMenuManager::instance;
  }
  void fitCanvases() {
    for (auto* c : engine.activeScene().findObjectsOfType<ui::Canvas>(true)) c->setScreenSize(1280, 720);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }

  SceneObject& find(const std::string& name) {
    for (SceneObject* o : engine.activeScene().objects())
      if (o->name == name) return *o;
    ADD_FAILURE() << "no object " << name;
    return engine.activeScene().createObject("missing " + name);
  }
  bool shown(const std::string& name) { return find(name).activeInHierarchy(); }
  ButtonUpgrade& upgrade(int kind) { return *find("Upgrade" + std::to_string(kind)).getComponent<ButtonUpgrade>(); }
  std::string price(int kind) { return upgrade(kind)._txtPrice->text; }
  ScrollSnapRect& carousel() { return *find("Carousel").getComponent<ScrollSnapRect>(); }

  // A player's tap on the control: press, then release three frames later.
  void click(const std::string& name) {
    SceneObject& o = find(name);
    ASSERT_TRUE(o.activeInHierarchy()) << name << " is hidden";
    Vec2 at = o.getComponent<ui::RectTransform>()->screenRect().center();
    pointer(at, true);
    for (int i = 0; i < 3; ++i) {
      frames(1);
      pointer(at, true);
    }
    pointer(at, false);
    frames(1);
  }
  // Press at `from`, move in a straight line over `steps` frames, release (screen pixels, y down).
  void drag(Vec2 from, Vec2 to, int steps) {
    pointer(from, true);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      pointer(from + (to - from) * t, true);
      frames(1);
    }
    pointer(to, false);
    frames(1);
  }
  void pointer(Vec2 at, bool pressed) { events.process(ui::PointerSample{-1, at, pressed}); }
  void pressReturn() {
    input->queueEvent({.type = InputEvent::Type::KeyDown, .key = Key::Return});
    frames(1);
    input->queueEvent({.type = InputEvent::Type::KeyUp, .key = Key::Return});
    frames(1);
  }

  std::filesystem::path dataDir;
  std::optional<DataFolder> folder;
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  Engine engine;
  Input* input = nullptr;
  ui::EventSystem events{engine};
};

}  // namespace um::test
