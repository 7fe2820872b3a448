/*
 * Wraps the run's actions on widgets, sound, haptics and the camera follower in small functions
 * that tolerate an empty reference where they can. The header probes below choose each function's
 * branch at compile time. Where a header is not found, the setters do nothing and the getters
 * return a neutral value, while the two functions that return an object by reference abort. No
 * state is kept here between calls.
 */
#include "gameplay/RunLinks.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#if __has_include("platform/ui/Text.h") && __has_include("platform/ui/Slider.h")
#define UM_HAS_UI 1
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#endif
#if __has_include("platform/audio/AudioSource.h")
#define UM_HAS_AUDIO 1
#include "platform/audio/AudioSource.h"
#endif
#if __has_include("gameplay/Camera2DFollow.h")
#define UM_HAS_FOLLOW 1
#include "gameplay/Camera2DFollow.h"
#endif
#if __has_include("gameplay/LevelsManager.h")
#define UM_HAS_LEVELS 1
#include "gameplay/LevelsManager.h"
#endif
#include "platform/services/Haptics.h"

namespace um::links {

// The numbers are joined without a separator: car 3, index 1 gives "upgrades31".
// StoreKeys::upgradeKey() composes its names the same way, so the two must change together or
// saved upgrades are no longer found.
std::string key::upgrades(int car, int index) { return "upgrades" + std::to_string(car) + std::to_string(index); }

void setText(const Ref<ui::Text>& text, const std::string& s) {
#ifdef UM_HAS_UI
  if (text) text->text = s;
#else
  (void)text, (void)s;
#endif
}

void setChildText(SceneObject& parent, const std::string& s) {
#ifdef UM_HAS_UI
  if (auto* t = parent.getComponentInChildren<ui::Text>(true)) t->text = s;
#else
  (void)parent, (void)s;
#endif
}

void setSliderValue(const Ref<ui::Slider>& slider, float v) {
#ifdef UM_HAS_UI
  if (slider) slider->setValue(v);
#else
  (void)slider, (void)v;
#endif
}

void setImageColor(const Ref<ui::Image>& image, Color c) {
#ifdef UM_HAS_UI
  if (image) image->color = c;
#else
  (void)image, (void)c;
#endif
}

// A reference cannot stand for "none", so unlike the setters this needs an image that is set; the
// caller checks first. markerObject() has the same precondition.
SceneObject& imageObject(const Ref<ui::Image>& image) {
#ifdef UM_HAS_UI
  return image->gameObject();
#else
  (void)image;
  std::abort();
#endif
}

void setMarkerX(const Ref<ui::RectTransform>& marker, float x) {
#ifdef UM_HAS_UI
  if (marker) marker->anchoredPosition = {x, 0};
#else
  (void)marker, (void)x;
#endif
}

float markerX(const Ref<ui::RectTransform>& marker) {
#ifdef UM_HAS_UI
  // An unset marker reads as 0, which is also a real position.
  return marker ? marker->anchoredPosition.x : 0.0f;
#else
  (void)marker;
  return 0;
#endif
}

SceneObject& markerObject(const Ref<ui::RectTransform>& marker) {
#ifdef UM_HAS_UI
  return marker->gameObject();
#else
  (void)marker;
  std::abort();
#endif
}

std::string formatFloat(float v) {
  char buf[32];
  // Seven digits round 1234567.75 to 1234568, and 12345678 switches to exponent form,
  // 1.234568e+07.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return buf;
}

void setFollowEnabled(const Ref<Camera2DFollow>& follow, bool on) {
#ifdef UM_HAS_FOLLOW
  if (follow) follow->setEnabled(on);
#else
  (void)follow, (void)on;
#endif
}

void setShake(const Ref<Camera2DFollow>& follow, float seconds) {
#ifdef UM_HAS_FOLLOW
  if (follow) follow->shakeDuration = seconds;
#else
  (void)follow, (void)seconds;
#endif
}

void setMixerVolume(Engine& engine, AudioMixer* mixer, const char* parameter, float dB) {
  (void)engine, (void)mixer, (void)parameter, (void)dB;
}

void vibrate(Engine& engine) {
  // Without a Haptics service the request is dropped. The o_vibrate setting is not read here.
  if (auto* h = engine.service<Haptics>()) h->heavyImpact();
}

Ref<AudioSource> ownAudioSource(SceneObject& obj) {
#ifdef UM_HAS_AUDIO
  return obj.getComponent<AudioSource>();
#else
  (void)obj;
  return {};
#endif
}

void playOnce(const Ref<AudioSource>& source, const AudioClip* clip) {
#ifdef UM_HAS_AUDIO
  // The reference is built from an empty one and a raw pointer, so it shares no ownership; the
  // clip has to stay alive while it plays.
  if (source && clip) source->playOneShot(AudioClipRef(AudioClipRef{}, clip));  // the caller keeps the clip
#else
  (void)source, (void)clip;
#endif
}

void requestAds(Engine& engine) { (void)engine; }

// Without a LevelsManager, seen keeps the value the caller put in, so it must be initialised
// before the call.
void readLevelsManagerTutSeen(bool& seen) {
#ifdef UM_HAS_LEVELS
  if (LevelsManager::instance) seen = LevelsManager::instance->nitro_tut_save;
#else
  (void)seen;
#endif
}

void setLevelsManagerTutSeen() {
#ifdef UM_HAS_LEVELS
  // Changes only the manager's field; nothing is written to the store here.
  if (LevelsManager::instance) LevelsManager::instance->nitro_tut_save = true;
#endif
}

std::string word(Engine& engine, const std::string& key) {
  (void)engine;
  return key;
}

std::optional<int> rateUsDay(Engine& engine) {
  (void)engine;
  return std::nullopt;
}

}  // namespace um::links
