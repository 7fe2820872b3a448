/*
 * Builds a saved level for play and puts the car on it. awake applies the default look, then
 * LoadFromJson replaces it with the slot's own terrain, props and bridges; a load that fails
 * returns before changing anything, which leaves the base track with the default look. start runs
 * on the finished terrain, because the car's place comes from spline point 2. Props are created
 * before the bridge records are applied, since those records are matched to the objects in
 * props_list.
 */
#include "editor/TestLevel.h"

#include "editor/BridgeEditor.h"
#include "editor/LevelSpline.h"
#include "gameplay/GameController.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SplineShape.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

void TestLevel::awake() {
  if (auto* store = engine().service<PreferenceStore>()) StoreKeys::readInto(*store, StoreKeys::editor_cur_level, editor_cur_level);
  if (SplineShape* sh = shape.get()) spline = &sh->spline;
  if (!finish)
    if (SceneObject* f = engine().findWithTag("Finish")) finish = f;
  // The scene's own look until a level says otherwise.
  ChangeColorBG(0);
  ChangeGround(0);
  LoadFromJson(editor_cur_level);
}

bool TestLevel::LoadFromJson(int slot) {
  const DataFolder* folder = engine().service<DataFolder>();
  if (!folder || !spline) {
    Log::error("TestLevel: no data folder or terrain; the base track is played");
    return false;
  }
  bool missing = false;
  // The number of props and the list of bridge numbers go along, so the file is checked against
  // what this scene can build.
  auto loaded = PotionDataFile::load(*folder, slot, {static_cast<int>(props.size()), bridgeProps}, &missing);
  if (!loaded) {
    // A refused file (too few points, bad numbers) leaves the base track: the car still has a road.
    if (missing)
      Log::info("TestLevel: slot ", slot, " has no level file; the base track is played");
    else
      Log::error("TestLevel: slot ", slot, " refused, the base track is played: ", loaded.error());
    return false;
  }
  PotionData& doc = *loaded;
  level_name = doc.level_name;
  value = doc.value;
  point = doc.point;
  ChangeColorBG(doc.bg);
  ChangeGround(doc.ground);
  bridges = doc.bridges;

  layTerrain(*spline, point);
  // The finish flag on the third point from the end, the barrier on the right shoulder (a loaded
  // level has at least six points).
  const Point& fin = point[point.size() - 3];
  const Point& shoulder = point[point.size() - 2];
  if (SceneObject* f = finish.get()) f->transform().setPosition({fin.x, fin.y, 0});
  if (SceneObject* b = barrier.get()) b->transform().setPosition({shoulder.x, shoulder.y, 0});
  for (const Props& rec : doc.props) LoadProps(rec.number, rec.x, rec.y, rec.rotation);

  // The bridges in creation order, as the editor saved them.
  size_t k = 0;
  for (const auto& r : props_list) {
    SceneObject* o = r.get();
    auto* be = o ? o->getComponentInChildren<BridgeEditor>(true) : nullptr;
    if (!be || k >= bridges.size()) continue;
    const Bridge& b = bridges[k++];
    if (SceneObject* m = be->markers[0].get()) {
      m->transform().setLocalPosition({b.s_x, b.s_y, 0});
      // The end markers are handles for editing and stay out of sight in play.
      m->setActive(false);
    }
    if (SceneObject* m = be->markers[1].get()) {
      m->transform().setLocalPosition({b.e_x, b.e_y, 0});
      m->setActive(false);
    }
  }
  return true;
}

void TestLevel::ChangeColorBG(int n) {
  if (n < 0 || n >= static_cast<int>(BG.size())) {
    Log::error("TestLevel: no background ", n, " (", BG.size(), " backgrounds); background 0 instead");
    n = 0;
  }
  // Switches the chosen background on and the others off. An empty list leaves n at 0 and nothing
  // to switch.
  for (size_t i = 0; i < BG.size(); ++i)
    if (SceneObject* o = BG[i].get()) o->setActive(static_cast<int>(i) == n);
  if (SplineShape* sh = shape.get())
    if (n < static_cast<int>(color_bg.size())) sh->color = color_bg[static_cast<size_t>(n)];
  cur_bg = n;
}

void TestLevel::ChangeGround(int n) {
  if (n < 0 || n >= static_cast<int>(shapes.size())) {
    Log::error("TestLevel: no ground style ", n, " (", shapes.size(), " styles); style 0 instead");
    n = 0;
  }
  if (SplineShape* sh = shape.get())
    if (!shapes.empty()) sh->profile = shapes[static_cast<size_t>(n)];
  // With no styles at all n is still 0 here, which is why the profile is set only when the list
  // has entries.
  cur_ground = n;
}

// z is the rotation, not a depth; the prop is placed at depth 0. A bad number or an empty template
// gives null and adds nothing to props_list.
SceneObject* TestLevel::LoadProps(int number, float x, float y, float z) {
  if (number < 0 || number >= static_cast<int>(props.size()) || !props[static_cast<size_t>(number)]) {
    Log::error("TestLevel: no prop ", number, " (", props.size(), " props)");
    return nullptr;
  }
  SceneObject& o = scene().instantiate(props[static_cast<size_t>(number)], Vec3{x, y, 0}, z);
  props_list.emplace_back(o);
  return &o;
}

std::optional<Vec3> TestLevel::startPoint() const {
  if (!spline || spline->getPointCount() < 3) return std::nullopt;
  Vec3 p = spline->getPosition(2);
  // Spline points are local to the terrain, so its transform is applied to get world units.
  if (SplineShape* sh = shape.get()) p = sh->gameObject().transform().transformPoint(p);
  return p;
}

void TestLevel::start() {
  std::optional<Vec3> p = startPoint();
  GameController* gc = GameController::instance.get();
  SceneObject* car = gc ? gc->_car.get() : nullptr;
  // Leaves before time is stopped, so a missing car or start point cannot leave the game frozen.
  if (!p || !car) return;
  // The whole car moves at once, every body of it by the same step, while time stands still.
  mutableTime().timeScale = 0;
  Vec3 target{p->x, p->y + 2.5f, 0};
  // With the start at (0, 3) and the car at (-4, 1), the target is (0, 5.5) and each body moves by
  // (4, 4.5), so wheels and chassis keep their distances.
  Vec2 delta = (target - car->transform().position()).xy();
  for (Rigidbody2D* rb : car->root().getComponentsInChildren<Rigidbody2D>(true)) rb->setPosition(rb->position() + delta);
  mutableTime().timeScale = 1;
}

}  // namespace um
