#pragma once
// The real editor scene with the systems it needs (input without a window, physics, the UI and
// world pointers), an in-memory store and a data folder of its own. Pointer helpers press, move
// and release the mouse at world points through the camera, one frame per step, as a player would.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "content/scenes/EditorScene.h"
#include "editor/LevelEditor.h"
#include "editor/MarkerLandspace.h"
#include "editor/SaveLoad.h"
#include "editor/ShapeEditor.h"
#include "editor/SlotEditor.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SplineShape.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldPointerSystem.h"

namespace um::test {

class EditorFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EditorFixture() {
    folder = DataFolder::open(dir.path()).value();
    input = &engine.emplaceSystem<Input>(InputOptions{.pollWindow = false});
    engine.emplaceSystem<PhysicsWorld>();
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    ui->useInput(*input);
    world = &engine.emplaceSystem<ui::WorldPointerSystem>(*ui);
    engine.provide<PreferenceStore>(&store);
    engine.provide<DataFolder>(&*folder);
  }

  // Builds the editor scene, runs its first frame, opens slot 0 from the slot list and runs the
  // next (every start, so the slot is open).
  LevelEditor& open() {
    engine.loadSceneNow([this](Scene& s) { editor = &buildEditorScene(s); });
    frame();
    engine.findObjectOfType<SlotEditor>()->PlayEdit(0);
    frame();
    return *editor;
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }

  ShapeEditor& shape() { return *engine.findObjectOfType<ShapeEditor>(); }
  SaveLoad& saveLoad() { return *engine.findObjectOfType<SaveLoad>(); }
  Spline& spline() { return shape().sprite_shape_controller->spline; }
  std::vector<Vec2> points() {
    std::vector<Vec2> out;
    for (const SplinePoint& p : spline().points()) out.push_back(p.position.xy());
    return out;
  }
  MarkerLandspace& marker(int i) { return *shape().markers_list.at(static_cast<size_t>(i))->getComponent<MarkerLandspace>(); }
  Vec2 markerAt(int i) { return shape().markers_list.at(static_cast<size_t>(i))->transform().position().xy(); }

  // Screen pixels of a world point through the editor's camera.
  Vec2 screen(Vec2 w) { return Camera::main(engine)->worldToScreen(w); }
  void queueMouse(InputEvent::Type type, Vec2 screenPos) {
    InputEvent e;
    e.type = type;
    e.position = screenPos;
    input->queueEvent(e);
  }
  void moveTo(Vec2 w) {
    queueMouse(InputEvent::Type::MouseMove, screen(w));
    frame();
  }
  void press(Vec2 w) {
    queueMouse(InputEvent::Type::MouseDown, screen(w));
    frame();
  }
  void release(Vec2 w) {
    queueMouse(InputEvent::Type::MouseUp, screen(w));
    frame();
  }
  void click(Vec2 w) {
    press(w);
    release(w);
  }
  // Press at `from`, move in `steps` frames to `to` (the press stays down).
  void drag(Vec2 from, Vec2 to, int steps = 8) {
    press(from);
    for (int i = 1; i <= steps; ++i) moveTo(Vec2::lerp(from, to, static_cast<float>(i) / steps));
  }
  void key(Key k) {
    InputEvent down;
    down.type = InputEvent::Type::KeyDown;
    down.key = k;
    input->queueEvent(down);
    frame();
    InputEvent up = down;
    up.type = InputEvent::Type::KeyUp;
    input->queueEvent(up);
    frame();
  }

  TempDir dir;
  std::optional<DataFolder> folder;
  PreferenceStore store{":memory:"};
  Engine engine;
  Input* input = nullptr;
  ui::UiSystem* ui = nullptr;
  ui::WorldPointerSystem* world = nullptr;
  LevelEditor* editor = nullptr;
};

}  // namespace um::test
