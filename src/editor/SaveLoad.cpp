/*
 * Copies the editor's scene into a level document and builds the scene back from one. Saving reads
 * the spline, the props and the bridge markers into _PotionData and hands it to PotionDataFile;
 * loading takes a checked document, restores the look and terrain, then creates props and moves
 * their markers. Both directions rely on the order of props_list, which is all that links a bridge
 * to its record. The slot's thumbnail goes separately into the preference store.
 */
#include "editor/SaveLoad.h"

#include <cmath>

#include "editor/BridgeEditor.h"
#include "editor/LevelEditor.h"
#include "editor/LevelSlots.h"
#include "editor/LevelSpline.h"
#include "editor/PotionDataFile.h"
#include "editor/PropsDrop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SplineShape.h"
#include "platform/storage/PreferenceStore.h"
#include "gameplay/StoreKeys.h"
#include "platform/storage/DataFolder.h"

namespace um {

namespace {

// The bridges among the placed props, in placement order: save and load visit them alike.
std::vector<BridgeEditor*> bridgesOf(const LevelEditor& le) {
  // The pointers are borrowed from the scene, and a position in this list is the index of the
  // matching bridge record.
  std::vector<BridgeEditor*> out;
  for (const auto& r : le.props_list)
    if (SceneObject* o = r.get())
      if (auto* b = o->getComponentInChildren<BridgeEditor>(true)) out.push_back(b);
  return out;
}

// fmod keeps the sign of its argument, hence the correction: -90 becomes 270, while 725 becomes 5.
float angle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

}  // namespace

void SaveLoad::start() {
  // SaveIntoJson and LoadFromJson search for the editor themselves if this has not been set.
  if (LevelEditor* le = engine().findObjectOfType<LevelEditor>()) level_editor = le;
}

bool SaveLoad::SaveIntoJson(int n) {
  SplineShape* sh = shape.get();
  LevelEditor* le = level_editor ? level_editor.get() : engine().findObjectOfType<LevelEditor>();
  const DataFolder* folder = engine().service<DataFolder>();
  if (!sh || !le || !folder) {
    Log::error("SaveLoad: nothing to save slot ", n, " from (shape, editor or data folder missing)");
    return false;
  }
  PotionData& d = _PotionData;
  const Spline& s = sh->spline;
  // The loop below runs to this same count, which keeps value equal to the number of points, as
  // parse demands.
  d.value = s.getPointCount();
  d.bg = le->cur_bg;
  d.ground = le->cur_ground;
  d.point.clear();
  for (int i = 0; i < d.value; ++i) {
    Vec3 p = s.getPosition(i);
    d.point.push_back({p.x, p.y});
  }
  d.props.clear();
  for (const auto& r : le->props_list) {
    SceneObject* o = r.get();
    // Entries whose object is gone are skipped here and in bridgesOf alike, so props and bridge
    // records stay matched.
    if (!o) continue;
    auto* pd = o->getComponentInChildren<PropsDrop>(true);
    Vec3 p = o->transform().position();
    d.props.push_back({pd ? pd->type_int : 0, p.x, p.y, angle360(o->transform().rotation())});
  }
  d.bridges.clear();
  for (BridgeEditor* b : bridgesOf(*le)) {
    // Local positions, so the markers stay right relative to their parent wherever the bridge
    // stands. A missing marker is written as 0, 0.
    Vec3 s0 = b->markers[0] ? b->markers[0]->transform().localPosition() : Vec3{};
    Vec3 s1 = b->markers[1] ? b->markers[1]->transform().localPosition() : Vec3{};
    d.bridges.push_back({s0.x, s0.y, s1.x, s1.y});
  }
  Status st = PotionDataFile::save(*folder, n, d);
  if (!st) {
    Log::error("SaveLoad: slot ", n, " not saved: ", st.error());
    return false;
  }
  return true;
}

bool SaveLoad::LoadFromJson(int n) {
  SplineShape* sh = shape.get();
  LevelEditor* le = level_editor ? level_editor.get() : engine().findObjectOfType<LevelEditor>();
  const DataFolder* folder = engine().service<DataFolder>();
  if (!sh || !le || !folder) return false;
  bool missing = false;
  // Nothing in the scene has been changed yet, so a refusal leaves it as it was. An empty slot is
  // an ordinary case and fails without a log entry.
  auto loaded = PotionDataFile::load(*folder, n, le->catalog(), &missing);
  if (!loaded) {
    if (!missing) Log::error("SaveLoad: slot ", n, " refused, the base level opens instead: ", loaded.error());
    return false;
  }
  PotionData& doc = *loaded;
  // Taken over member by member; cur_color_bg is left out, so the next save writes this object's
  // own value and not the file's.
  _PotionData.level_name = doc.level_name;
  _PotionData.value = doc.value;
  _PotionData.point = doc.point;
  _PotionData.bg = doc.bg;
  le->ChangeColorBG(doc.bg);
  _PotionData.ground = doc.ground;
  le->ChangeGround(doc.ground);
  _PotionData.props = doc.props;
  _PotionData.bridges = doc.bridges;

  // Comes before the early return, so a repeated load still resets the terrain, background and
  // ground; only props and markers stay as they are.
  layTerrain(sh->spline, doc.point);
  // Props go only into an empty list: the records' order is the list's, and a second load must
  // not place everything twice.
  if (!le->props_list.empty()) {
    Log::warning("SaveLoad: slot ", n, " loaded again; its ", doc.props.size(), " props are already placed");
    return true;
  }
  for (const Props& rec : doc.props) {
    SceneObject* o = le->CreateProps(rec.number);
    if (!o) continue;
    o->transform().setPositionAndRotation({rec.x, rec.y, 0}, rec.rotation);
    // The body gets the same pose as the transform, so the two agree from the start.
    if (auto* rb = o->getComponent<Rigidbody2D>()) {
      rb->setPosition({rec.x, rec.y});
      rb->setRotation(rec.rotation);
    }
    // Marks the prop as already placed; otherwise PropsDrop would make it follow the pointer until
    // the next release.
    if (auto* pd = o->getComponentInChildren<PropsDrop>(true)) pd->isCreate = true;
  }
  // Gathered only after the props have been created, since the search goes through props_list.
  std::vector<BridgeEditor*> bridges = bridgesOf(*le);
  for (size_t i = 0; i < bridges.size() && i < doc.bridges.size(); ++i) {
    const Bridge& b = doc.bridges[i];
    // The record holds only x and y, so the marker's own depth is kept.
    if (SceneObject* m = bridges[i]->markers[0].get()) m->transform().setLocalPosition({b.s_x, b.s_y, m->transform().localPosition().z});
    if (SceneObject* m = bridges[i]->markers[1].get()) m->transform().setLocalPosition({b.e_x, b.e_y, m->transform().localPosition().z});
  }
  return true;
}

void SaveLoad::MakeScreen(int slot) { startSequence(readScreen(slot)); }

Task SaveLoad::readScreen(int i) {
  // Waits until the frame is drawn before reading it back. The device and the store are looked up
  // after the wait, not held across it.
  co_await EndOfFrame{};
  RenderDevice* device = engine().system<RenderDevice>();
  PreferenceStore* store = engine().service<PreferenceStore>();
  if (!device || !store) co_return;
  auto text = LevelSlots::thumbnailText(device->readFrame());
  if (!text) {
    Log::error("SaveLoad: no thumbnail for slot ", i, ": ", text.error());
    co_return;
  }
  StoreKeys::write(*store, StoreKeys::slotKey(i), *text);
}

}  // namespace um
