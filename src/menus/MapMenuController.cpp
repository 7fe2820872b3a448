/*
 * Draws the story map for the newest unlocked level and, when isAnimTrack is set, moves the pin
 * and the track fill there from the level before. UpdateMap() takes the level from
 * MainMenuManager, colours markers and icons, and restarts the clock in start_time. update() then
 * places the pin and the fill each frame, either directly or blended by the time since that
 * refresh. The end of the animation colours the current marker and clears isAnimTrack.
 */
#include "menus/MapMenuController.h"

#include <algorithm>
#include <string>

#include "menus/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace um {

namespace {

constexpr float kAnimationSpeed = 0.75f;  // 1 / 0.75 = 1.33 s from one level to the next

// Returns null for an index outside the list as well as for an empty reference, so callers need
// just one check.
template <class T> T* at(const std::vector<Ref<T>>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].get() : nullptr;
}

void setMarkerColor(const std::vector<Ref<ui::Image>>& markers, int i, Color c) {
  if (ui::Image* m = at(markers, i)) m->color = c;
}

// A reached level's car icon: full colour with its outline.
void lightIcon(const std::vector<Ref<SceneObject>>& icons, int i) {
  SceneObject* icon = at(icons, i);
  if (!icon) return;
  if (auto* img = icon->getComponent<ui::Image>()) img->color = Color::white();
  if (auto* outline = icon->getComponent<ui::Outline>()) outline->setEnabled(true);
}

// Falls back to the key itself when there is no localization manager or it has no entry for the
// key.
std::string word(const std::string& key) {
  if (LocalizationManager::instance)
    if (auto w = LocalizationManager::instance->GetWord(key)) return *w;
  return key;
}

}  // namespace

void MapMenuController::start() { UpdateMap(); }
void MapMenuController::onEnable() { UpdateMap(); }

void MapMenuController::UpdateMap() {
  if (MainMenuManager* mmm = MainMenuManager::instance.get()) cur_level = mmm->open_cars;
  const int levels = static_cast<int>(markers.size());
  // An unlocked level beyond the map is pulled to its nearest end: level 7 on a map of 5 markers
  // becomes 4. With no markers there is no range to clamp to, and the level stays as it is.
  if (levels > 0 && (cur_level < 0 || cur_level >= levels)) {
    int c = std::clamp(cur_level, 0, levels - 1);
    Log::error("level map: level ", cur_level, " is not on the map of ", levels, "; showing ", c);
    cur_level = c;
  }
  // Restarting the clock here makes the blend in update() begin at 0 after each refresh.
  start_time = time().time();
  for (int i = 0; i < levels; ++i) {
    setMarkerColor(markers, i, Color::white());
    if (i < cur_level) {
      setMarkerColor(markers, i, color1);
      lightIcon(ico_cars, i);
    } else if (i == cur_level) {
      // During the animation the current marker stays white; update() gives it color2 when the pin
      // arrives.
      if (!isAnimTrack) setMarkerColor(markers, i, color2);
      lightIcon(ico_cars, i);
    }
  }
  // The shown number counts from 1 and the title key from 0: cur_level 2 gives "Level 3" above the
  // word for "Level2".
  if (ui::Text* t = txt_level.get())
    t->text = "Level " + std::to_string(cur_level + 1) + "\n" + word("Level" + std::to_string(cur_level));
  if (ui::Image* icon = img_icon.get())
    if (cur_level >= 0 && cur_level < static_cast<int>(spr_icons.size())) icon->sprite = spr_icons[static_cast<size_t>(cur_level)];
}

Vec2 MapMenuController::markerAt(int i) const {
  const ui::Image* m = at(markers, i);
  const auto* rt = m ? m->getComponent<ui::RectTransform>() : nullptr;
  return rt ? rt->anchoredPosition : Vec2{};
}

float MapMenuController::fillAt(int i) const {
  return i >= 0 && i < static_cast<int>(fill_amount_track.size()) ? fill_amount_track[static_cast<size_t>(i)] : 0.0f;
}

void MapMenuController::placePin(Vec2 p) {
  if (!MarkerLoc) return;
  if (auto* rt = MarkerLoc->getComponent<ui::RectTransform>()) rt->anchoredPosition = p;
}

void MapMenuController::update() {
  lerp_tmr = (time().time() - start_time) * kAnimationSpeed;
  if (!isAnimTrack) {
    placePin(markerAt(cur_level));
    if (track) track->setFillAmount(fillAt(cur_level));
    return;
  }
  // The first level has no earlier marker to start from, so the pin goes straight to marker 0.
  if (cur_level <= 0) {
    placePin(markerAt(0));
    return;
  }
  // lerp_tmr keeps growing past 1, so it is clamped. After 0.5 s the factor is 0.375, and a fill
  // going from 0.4 to 0.6 stands at 0.475.
  const float k = mathf::clamp01(lerp_tmr);
  const Vec2 from = markerAt(cur_level - 1), to = markerAt(cur_level);
  placePin(Vec2::lerp(from, to, k));
  if (track) track->setFillAmount(mathf::lerp(fillAt(cur_level - 1), fillAt(cur_level), k));
  // Ends on the factor, not on the blended fill: a float blend need not land on the target exactly.
  if (k >= 1) {
    setMarkerColor(markers, cur_level, color2);
    isAnimTrack = false;
  }
}

}  // namespace um
