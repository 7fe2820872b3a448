/*
 * Carries out the editor's on-screen actions on the scene: it switches tabs and backgrounds,
 * restyles the terrain, zooms the camera and creates or destroys props. The choices made are kept
 * in public members, and props_list is the shared record of placed props that creation, deletion
 * and the placing check work on. Start has to run before the other actions, since it takes the
 * zoom from the camera and finds the ShapeEditor that tab switching and test runs go through. A
 * test run saves the level first and then loads the custom level scene.
 */
#include "editor/LevelEditor.h"

#include <algorithm>

#include "editor/PropsDrop.h"
#include "editor/ShapeEditor.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SplineShape.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/WorldPointerSystem.h"

namespace um {

namespace {
constexpr int kCustomLevelScene = 6;
constexpr Color kToolOn{0, 1, 0, 1};
constexpr Color kToolOff{1, 1, 1, 0.5f};
}  // namespace

Vec2 LevelEditor::pointerWorld(Engine& engine) {
  Camera* c = Camera::main(engine);
  Input* in = engine.system<Input>();
  if (!c || !in) return {};
  return c->screenToWorld(in->mousePosition());
}

bool LevelEditor::deleteRequestedFor(const SceneObject& obj, bool pointerOver) const {
  Input* in = engine().system<Input>();
  if (!in || !in->getKeyDown(Key::Delete)) return false;
  if (pointerOver) return true;
  auto* world = engine().system<ui::WorldPointerSystem>();
  // The map itself counts as empty ground, so with the pointer over it Delete still reaches the
  // selected object. Over another world object the selection is spared, and only the object under
  // the pointer answers.
  bool overSomething = world && world->hovered() && !world->hovered()->compareTag("EditorMap");
  return !overSomething && selected.get() == &obj;
}

void LevelEditor::start() {
  mutableTime().timeScale = 1;
  // Later zoom steps add to this value, so it must start at the camera's own size or the first
  // step would make the view jump.
  if (Camera* c = cam.get()) _zoom = c->orthographicSize;
  start_speed = speed;
  if (SplineShape* shape = sprite_shape_controller.get()) {
    length_shape = shape->spline.getPointCount();
    s_edit = shape->gameObject().getComponent<ShapeEditor>();
  }
}

void LevelEditor::lateUpdate() {
  // The parts have put back what they were dragging; the press itself now ends too, so the
  // button can be let go anywhere without placing or dropping anything.
  Input* in = engine().system<Input>();
  if (in && in->getKeyDown(Key::Escape))
    if (auto* world = engine().system<ui::WorldPointerSystem>()) world->cancel();
}

void LevelEditor::OpenTabs(int mode) {
  editorMode = mode;
  // Every tab is hidden before one is shown, so at most one stays open. A mode outside the list
  // leaves them all hidden.
  for (auto& t : tabs)
    if (SceneObject* o = t.get()) o->setActive(false);
  if (mode >= 0 && mode < static_cast<int>(tabs.size()))
    if (SceneObject* o = tabs[static_cast<size_t>(mode)].get()) o->setActive(true);
  if (ShapeEditor* se = s_edit.get()) se->HideMarkers(mode == 0);
}

void LevelEditor::EditSpace(ui::Image* image) {
  isEditSpace = !isEditSpace;
  if (image) image->color = isEditSpace ? kToolOn : kToolOff;
}

void LevelEditor::ClearObj(ui::Image* image) {
  isClearObj = !isClearObj;
  if (image) image->color = isClearObj ? kToolOn : kToolOff;
}

// A number out of range is logged and replaced by 0, so the current choice never records an index
// that was refused.
void LevelEditor::ChangeColorBG(int n) {
  if (n < 0 || n >= static_cast<int>(BG.size())) {
    Log::error("LevelEditor: no background ", n, " (", BG.size(), " backgrounds); background 0 instead");
    n = 0;
  }
  for (size_t i = 0; i < BG.size(); ++i)
    if (SceneObject* o = BG[i].get()) o->setActive(static_cast<int>(i) == n);
  // color_bg may be shorter than BG; the terrain then keeps the colour it has.
  if (SplineShape* shape = sprite_shape_controller.get())
    if (n < static_cast<int>(color_bg.size())) shape->color = color_bg[static_cast<size_t>(n)];
  cur_bg = cur_color_bg = n;
}

void LevelEditor::ChangeGround(int n) {
  if (n < 0 || n >= static_cast<int>(shapes.size())) {
    Log::error("LevelEditor: no ground style ", n, " (", shapes.size(), " styles); style 0 instead");
    n = 0;
  }
  // The fallback to style 0 does not help when there are no styles at all, so the empty list is
  // checked before indexing.
  if (SplineShape* shape = sprite_shape_controller.get())
    if (!shapes.empty()) shape->profile = shapes[static_cast<size_t>(n)];
  cur_ground = n;
}

void LevelEditor::ChangeProfileTexture(const ShapeProfilePtr& style) {
  if (SplineShape* shape = sprite_shape_controller.get()) shape->profile = style;
}

void LevelEditor::OnZoom(float step) {
  // The sum is clamped, not the step: 9.5 plus a step of 1 stops at 10, and the next step down
  // starts from 10.
  _zoom = std::clamp(_zoom + step, 2.0f, 10.0f);
  if (Camera* c = cam.get()) c->orthographicSize = _zoom;
}

void LevelEditor::PlayTest() {
  ShapeEditor* se = s_edit.get();
  if (!se) {
    Log::error("LevelEditor: no terrain editor, no test run");
    return;
  }
  // The level number is stored and the level saved before the scene is looked up, so a missing
  // scene cancels the test run but not the save.
  editor_cur_level = se->cur_level;
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::write(*store, StoreKeys::editor_cur_level, editor_cur_level);
  se->SaveLevel();
  if (!engine().findScene(kCustomLevelScene)) {
    Log::error("LevelEditor: the custom level scene (build index ", kCustomLevelScene, ") is missing; no test run");
    return;
  }
  engine().loadScene(kCustomLevelScene);
}

void LevelEditor::LoadLevel(int scene) {
  if (!engine().findScene(scene)) {
    Log::error("LevelEditor: no scene with build index ", scene);
    return;
  }
  engine().loadScene(scene);
}

SceneObject* LevelEditor::CreateProps(int number) {
  // The range test comes first because the template test indexes the list. An empty template is
  // refused like a bad number, and the caller gets null.
  if (number < 0 || number >= static_cast<int>(props.size()) || !props[static_cast<size_t>(number)]) {
    Log::error("LevelEditor: no prop ", number, " (", props.size(), " props)");
    return nullptr;
  }
  Vec2 p = pointerWorld(engine());
  SceneObject& obj = scene().instantiate(props[static_cast<size_t>(number)], Vec3{p.x, p.y, 0});
  props_list.emplace_back(obj);
  return &obj;
}

void LevelEditor::DeleteProps(SceneObject* obj) {
  if (!obj) return;
  // Only objects in props_list are destroyed; one that is not listed is left alone. erase returns
  // the next entry, so the iterator advances only in the other branch.
  for (auto it = props_list.begin(); it != props_list.end();) {
    if (it->get() == obj) {
      it = props_list.erase(it);
      destroy(*obj);
    } else {
      ++it;
    }
  }
}

void LevelEditor::DeleteAllEnemies() {
  // Going from the back keeps the indices still to be visited valid while entries are erased.
  // Entries whose object is already gone are dropped too.
  for (size_t i = props_list.size(); i-- > 0;) {
    if (SceneObject* o = props_list[i].get()) destroy(*o);
    props_list.erase(props_list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// A listed prop counts as unplaced while its PropsDrop has isCreate false; props without a
// PropsDrop are passed over.
bool LevelEditor::placing() const {
  for (const auto& r : props_list)
    if (SceneObject* o = r.get())
      if (auto* pd = o->getComponentInChildren<PropsDrop>(true); pd && !pd->isCreate) return true;
  return false;
}

PropCatalog LevelEditor::catalog() const {
  return {static_cast<int>(props.size()), bridgeProps};
}

}  // namespace um
