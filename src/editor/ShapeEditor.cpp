/*
 * Keeps a terrain spline in step with a row of draggable markers. start sizes the outline, lets
 * SaveLoad replace it with the slot's saved level, then makes one marker per point; from then on
 * the markers lead and update copies them onto the spline. Marker i and point i must stay paired,
 * so inserting and deleting change both lists and end in RebuildPath, which sorts the markers and
 * writes their order back. offset holds the point count and locates the finish and right shoulder
 * from the end, so it must be current before those indices are used.
 */
#include "editor/ShapeEditor.h"

#include <algorithm>

#include "editor/LevelEditor.h"
#include "editor/MarkerLandspace.h"
#include "editor/PanZoom.h"
#include "editor/SaveLoad.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/SplineShape.h"
#include "platform/storage/PreferenceStore.h"

namespace um {

namespace {
constexpr float kShoulderX = -15;
constexpr float kFinishPerFactor = 250;
constexpr float kShoulderRun = 50;
constexpr float kCornerDepth = -12;

// Level tangents, one unit to each side, make the curve run flat through the point.
void continuous(Spline& s, int i) {
  s.setTangentMode(i, TangentMode::Continuous);
  s.setLeftTangent(i, {-1, 0, 0});
  s.setRightTangent(i, {1, 0, 0});
}
}  // namespace

int ShapeEditor::pointCount() const { return s ? s->getPointCount() : 0; }

float ShapeEditor::markerX(int index) const {
  if (index < 0 || index >= static_cast<int>(markers_list.size())) return 0;
  SceneObject* m = markers_list[static_cast<size_t>(index)].get();
  return m ? m->transform().position().x : 0;
}

bool ShapeEditor::isFixed(int index) const {
  return index == 0 || index == 1 || index == static_cast<int>(markers_list.size()) - 1;
}

// Reads offset rather than the list size, so the caller brings offset up to date first, as
// DeleteMarker does. With 8 points only 3 and 4 can go; with 6 none can, so deleting never takes a
// level below six points.
bool ShapeEditor::isProtected(int index) const {
  return index < 3 || index >= offset - 3;
}

// Neighbours at 10 and 20 give a range of 11 to 19. A fixed point gets a range of no width at its
// own x.
std::pair<float, float> ShapeEditor::dragRange(int index) const {
  const int n = static_cast<int>(markers_list.size());
  if (index <= 1 || index >= n - 1) {
    float x = markerX(index);
    return {x, x};
  }
  float lo = markerX(index - 1) + kMinGap;
  // The right shoulder may come down onto the corner's x, not past it.
  float hi = index + 1 == n - 1 ? markerX(index + 1) : markerX(index + 1) - kMinGap;
  // When the neighbours leave no room for the gaps, the point keeps its x instead of getting a
  // reversed range.
  if (lo > hi) lo = hi = markerX(index);
  return {lo, hi};
}

void ShapeEditor::start() {
  markers_list.clear();
  if (!sprite_shape_controller) sprite_shape_controller = getComponent<SplineShape>();
  SplineShape* shape = sprite_shape_controller.get();
  if (!shape) {
    Log::error("ShapeEditor on \"", gameObject().name, "\" has no spline shape");
    return;
  }
  // Points into the shape component, which holds the spline, so s is valid only as long as that
  // component lives.
  s = &shape->spline;
  if (auto* store = engine().service<PreferenceStore>()) {
    auto key = StoreKeys::sizeEditorKey(cur_level);
    if (StoreKeys::has(*store, key)) {
      float f = StoreKeys::read(*store, key);
      // The slot list offers 1 to 3; anything else in the store is not a length.
      if (std::isfinite(f) && f >= 1 && f <= 3) size_map = f;
      else Log::error("ShapeEditor: stored length factor ", f, " for slot ", cur_level, " is outside 1 to 3; using ", size_map);
    }
  }
  int n = s->getPointCount();
  if (n >= 6) {
    // Factor 2 puts the finish at 500 and both the right shoulder and the corner at 550.
    float finish = kFinishPerFactor * size_map;
    s->setPosition(n - 1, {finish + kShoulderRun, kCornerDepth, 0});
    s->setPosition(n - 2, {finish + kShoulderRun, 0, 0});
    s->setPosition(n - 3, {finish, 0, 0});
  } else {
    Log::error("ShapeEditor: the base shape has ", n, " points; a level needs at least 6");
  }
  if (PanZoom* pz = engine().findObjectOfType<PanZoom>()) pz->map_size = size_map;
  if (SaveLoad* sl = engine().findObjectOfType<SaveLoad>()) sl->LoadFromJson(cur_level);
  // A saved level may have another number of points, so counting and marker creation wait until it
  // has been loaded.
  count = offset = s->getPointCount();
  for (int i = 0; i < count; ++i) CreateMarker(i);
  l_editor = engine().findObjectOfType<LevelEditor>();
}

void ShapeEditor::update() {
  if (!s) return;
  const int n = std::min(static_cast<int>(markers_list.size()), s->getPointCount());
  // Only real moves touch the spline: each change re-tessellates the shape and rebuilds its collider.
  auto place = [this](int i, Vec3 p) {
    if (!(s->getPosition(i) == p)) s->setPosition(i, p);
  };
  for (int i = 0; i < n; ++i)
    if (SceneObject* m = markers_list[static_cast<size_t>(i)].get()) place(i, m->transform().position().xy());
  if (n >= 6) {
    Vec3 start = s->getPosition(2);
    // The left shoulder takes the start's height, and the right one the finish's below, so both
    // run-outs stay level when those points are dragged up or down.
    place(1, {kShoulderX, start.y, 0});
    Vec3 fin = s->getPosition(offset - 3);
    Vec3 shoulder = s->getPosition(offset - 2);
    place(offset - 2, {shoulder.x, fin.y, 0});
    // Markers of forced points sit on them, so what the player sees is what is saved.
    for (int i : {1, offset - 2})
      if (SceneObject* m = markers_list[static_cast<size_t>(i)].get()) {
        // Without this the next frame's copy loop would pull the point back to its old marker, and
        // the spline would change twice in each frame.
        Vec3 p = s->getPosition(i);
        m->transform().setPosition({p.x, p.y, m->transform().position().z});
      }
    if (SceneObject* f = start_flag.get()) f->transform().setPosition(s->getPosition(2) + Vec3{0, 1.5f, 0});
    if (SceneObject* f = finish_flag.get()) f->transform().setPosition(s->getPosition(offset - 3) + Vec3{0, 1, 0});
  }
  mousePosition = LevelEditor::pointerWorld(engine());
}

void ShapeEditor::onPointerClick(ui::PointerEventData& e) {
  // The click that sets a new prop down belongs to the prop.
  if (LevelEditor* le = l_editor.get(); le && le->placing()) return;
  mousePosition = e.worldPosition;
  AddPoint();
}

// Appends to the list, so index has to equal its current size for the marker and its point to
// share a number.
void ShapeEditor::CreateMarker(int index) {
  if (!s || index < 0 || index >= s->getPointCount() || !marker) return;
  Vec3 p = s->getPosition(index);
  SceneObject& m = scene().instantiate(marker, {p.x, p.y, p.z}, 0, gameObject().parent());
  m.transform().setPosition({p.x, p.y, -1});  // in front of the ground, so a press finds it first
  if (auto* ml = m.getComponent<MarkerLandspace>()) ml->SetOptions(this, index);
  // A marker made while the others are hidden starts hidden as well.
  m.setActive(markersShown_);
  markers_list.emplace_back(m);
}

void ShapeEditor::AddPoint() {
  LevelEditor* le = l_editor.get();
  if (le && le->isEditSpace) MakePath();
}

void ShapeEditor::MakePath() {
  if (!s) return;
  offset = static_cast<int>(markers_list.size());
  if (offset < 6) return;
  // Only the stretch between the left shoulder and the finish takes new points; a tap outside it
  // lands on its nearest end. A tap closer than kMinGap to a point leaves the line as it is.
  float lo = markerX(1) + kMinGap, hi = markerX(offset - 3) - kMinGap;
  if (lo > hi) return;
  // With the left shoulder at -15 and the finish at 250, a tap at x -40 becomes -14 and one at 400
  // becomes 249.
  Vec2 at{std::clamp(mousePosition.x, lo, hi), std::clamp(mousePosition.y, kBottomY, kTopY)};
  for (int i = 1; i <= offset - 3; ++i)
    if (std::fabs(markerX(i) - at.x) < kMinGap) return;
  // The point goes in behind the corner and RebuildPath sorts it into place. With 8 points it
  // starts as index 8, and its marker moves left past at least the corner, the right shoulder and
  // the finish.
  s->insertPointAt(offset, {at.x, at.y, 0});
  continuous(*s, offset - 1);
  CreateMarker(offset);
  RebuildPath();
}

void ShapeEditor::RebuildMarker(int index) {
  if (index < 0 || index >= static_cast<int>(markers_list.size())) return;
  if (SceneObject* m = markers_list[static_cast<size_t>(index)].get())
    if (auto* ml = m->getComponent<MarkerLandspace>()) ml->SetOptions(this, index);
}

// Tangents belong to point numbers, not to markers, so they are set again after each sort. The
// right shoulder and corner are linear, which keeps the right edge sharp.
void ShapeEditor::applyTangents() {
  const int n = s->getPointCount();
  for (int i = 0; i < n; ++i) {
    if (i < n - 2) continuous(*s, i);
    else s->setTangentMode(i, TangentMode::Linear);
  }
}

void ShapeEditor::RebuildPath() {
  if (!s) return;
  count = offset = s->getPointCount();
  const int n = static_cast<int>(markers_list.size());
  // Stable bubble sort by x: markers with equal x keep their order.
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i + 1 < n; ++i)
      if (markerX(i) > markerX(i + 1)) {
        // Equal x must not swap: at factor 1 the right shoulder and the corner both start at 300,
        // and trading places would make the corner the shoulder.
        std::swap(markers_list[static_cast<size_t>(i)], markers_list[static_cast<size_t>(i + 1)]);
        RebuildMarker(i);
        RebuildMarker(i + 1);
      }
  // Point i takes the place of the i-th marker, so sorting the markers reorders the outline
  // without moving entries inside the spline.
  for (int i = 0; i < n && i < s->getPointCount(); ++i)
    if (SceneObject* m = markers_list[static_cast<size_t>(i)].get()) s->setPosition(i, m->transform().position().xy());
  applyTangents();
}

void ShapeEditor::DeleteMarker(int index) {
  if (!s || index < 0 || index >= static_cast<int>(markers_list.size())) return;
  // isProtected counts from offset, so it is refreshed before the test.
  offset = static_cast<int>(markers_list.size());
  if (isProtected(index)) return;
  if (SceneObject* m = markers_list[static_cast<size_t>(index)].get()) destroy(*m);
  markers_list.erase(markers_list.begin() + index);
  s->removePointAt(index);
  --offset;
  // Markers behind the removed one have moved down a place and need their new index.
  for (int i = 0; i < static_cast<int>(markers_list.size()); ++i) RebuildMarker(i);
  RebuildPath();
}

// True shows the markers and false hides them; the choice is kept for markers created later.
void ShapeEditor::HideMarkers(bool visible) {
  markersShown_ = visible;
  for (auto& m : markers_list)
    if (SceneObject* o = m.get()) o->setActive(visible);
}

void ShapeEditor::SaveLevel() {
  if (SaveLoad* sl = engine().findObjectOfType<SaveLoad>()) {
    sl->SaveIntoJson(cur_level);
    sl->MakeScreen(cur_level);
  }
}

}  // namespace um
