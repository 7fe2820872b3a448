#pragma once
// RunLinks: the few places where the run reaches widgets, audio, the camera follower, the words and
// the remote settings. Kept in one file so that GameController reads as the run's own rules.
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace um {

class Engine;
class SceneObject;
class Camera2DFollow;
class AudioMixer;
class AudioSource;
class AudioClip;
namespace ui {
class Text;
class Image;
class RectTransform;
class Slider;
}  // namespace ui

namespace links {

// Store keys that the run reads and writes.
namespace key {
inline constexpr const char* total_score = "total_score";
inline constexpr const char* days = "days";
inline constexpr const char* killed_zombies = "killed_zombies";
inline constexpr const char* pos_market_save = "pos_market_save";
inline constexpr const char* isShowMap = "isShowMap";
inline constexpr const char* race = "race";
inline constexpr const char* freeride = "freeride";
inline constexpr const char* open_cars = "open_cars";
inline constexpr const char* curCar = "curCar";
inline constexpr const char* nitro_tut_save = "nitro_tut_save";
inline constexpr const char* o_sound = "o_sound";
inline constexpr const char* o_music = "o_music";
inline constexpr const char* o_blood = "o_blood";
inline constexpr const char* o_vibrate = "o_vibrate";
inline constexpr const char* Slow_mo = "Slow-mo";
inline constexpr const char* Zoom = "Zoom";
std::string upgrades(int car, int index);
}  // namespace key

void setText(const Ref<ui::Text>& text, const std::string& s);
void setChildText(SceneObject& parent, const std::string& s);
void setSliderValue(const Ref<ui::Slider>& slider, float v);
void setImageColor(const Ref<ui::Image>& image, Color c);
SceneObject& imageObject(const Ref<ui::Image>& image);
void setMarkerX(const Ref<ui::RectTransform>& marker, float x);
float markerX(const Ref<ui::RectTransform>& marker);
SceneObject& markerObject(const Ref<ui::RectTransform>& marker);
// A 32-bit float in its general form: up to seven significant digits, no trailing zeros.
std::string formatFloat(float v);

void setFollowEnabled(const Ref<Camera2DFollow>& follow, bool on);
void setShake(const Ref<Camera2DFollow>& follow, float seconds);
void setMixerVolume(Engine& engine, AudioMixer* mixer, const char* parameter, float dB);
void vibrate(Engine& engine);
Ref<AudioSource> ownAudioSource(SceneObject& obj);
void playOnce(const Ref<AudioSource>& source, const AudioClip* clip);
void requestAds(Engine& engine);
void readLevelsManagerTutSeen(bool& seen);
void setLevelsManagerTutSeen();
std::string word(Engine& engine, const std::string& key);
// The day on which the end of a run asks for a rating; none without remote settings.
std::optional<int> rateUsDay(Engine& engine);

}  // namespace links
}  // namespace um
