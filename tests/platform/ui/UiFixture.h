#pragma once
// A canvas in a fresh scene, and helpers to hang widgets on it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace um::ui::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.loadSceneNow([this](Scene& s) {
      SceneObject& o = s.createObject("Canvas");
      canvasObj = &o;
      canvas = &o.addComponent<Canvas>();
    });
    canvas->setScreenSize(1280, 720);
  }

  // A widget anchored and pivoted at `anchor` of its parent.
  RectTransform& widget(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                        bool image = true) {
    RectTransform& rt = createUiObject(parent, name);
    rt.place(anchor, pos, size);
    if (image) rt.gameObject().addComponent<Image>();
    return rt;
  }
  RectTransform& widget(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool image = true) {
    return widget(*canvasObj, name, anchor, pos, size, image);
  }

  // Mouse frames (y down screen pixels).
  void mouse(Vec2 p, bool pressed) { events.process(PointerSample{-1, p, pressed}); }
  void frame(float dt = 1.0f / 60) { engine.frame(dt); }

  Engine engine;
  EventSystem events{engine};
  SceneObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace um::ui::test
