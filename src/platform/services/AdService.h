#pragma once
// AdService: our stand-in for an ad mediation service. It speaks what such a service speaks (an SDK
// key, initialise, load / is-ready / show for an interstitial unit and a rewarded unit, and events for
// every step) and "shows" an ad as a full-screen overlay that the game draws from showing(),
// secondsLeft() and canClose(), with a close control that calls close(). While an ad shows, the
// game's keys, on-screen buttons and gamepads read as released; the pointer still reaches the
// overlay, which covers the screen.
//
// Loads take loadSeconds of real time (ads load while the game is paused) and fill with the chance
// fillRate; a failed load is not retried by the service. Every event is queued and delivered on the
// main thread at the start of a later frame, in the order it happened.
//
// Settings come from the data folder's services.json:
//   "ads_sdk_key", "ads_interstitial_unit_id", "ads_rewarded_unit_id", "ads_game_id"  (strings)
//   "ads_fill_rate" (0 to 1, default 1), "ads_load_seconds" (0 to 60, default 0.5),
//   "ads_show_seconds" (0 to 60, default 5: the countdown before the close control),
//   "ads_fail_display" (bool, default false: every show fails to display).
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace um {

class Input;
class ServiceSettings;

enum class AdFormat { Interstitial, Rewarded };
enum class AdEventKind { Initialized, Loaded, LoadFailed, Displayed, FailedToDisplay, Clicked, Hidden, ReceivedReward };

struct AdReward {
  std::string label = "coins";
  int amount = 1;
};

struct AdEvent {
  AdEventKind kind = AdEventKind::Initialized;
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string error;  // LoadFailed, FailedToDisplay
  AdReward reward;    // ReceivedReward
};

struct AdServiceSettings {
  std::string sdkKey;
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string adGameId;
  float fillRate = 1.0f;      // chance that a load fills, 0 to 1
  float loadSeconds = 0.5f;   // real seconds from a load to its result
  float showSeconds = 5.0f;   // real seconds an ad shows before it may be closed
  bool failToDisplay = false;
  uint32_t seed = 1;          // the fill draws; fixed so that a headless run repeats
  static AdServiceSettings from(const ServiceSettings& file);
};

class AdService : public EngineSystem {
 public:
  explicit AdService(AdServiceSettings settings = {}, Input* input = nullptr);

  using Handler = std::function<void(const AdEvent&)>;
  int subscribe(Handler handler);  // returns an id for unsubscribing
  void unsubscribe(int id);

  void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
  void initialize();
  bool initialized() const { return initialized_; }

  void loadInterstitial(const std::string& adUnitId) { load(AdFormat::Interstitial, adUnitId); }
  bool isInterstitialReady(const std::string& adUnitId) const { return ready(AdFormat::Interstitial, adUnitId); }
  void showInterstitial(const std::string& adUnitId) { show(AdFormat::Interstitial, adUnitId); }
  void loadRewardedAd(const std::string& adUnitId) { load(AdFormat::Rewarded, adUnitId); }
  bool isRewardedAdReady(const std::string& adUnitId) const { return ready(AdFormat::Rewarded, adUnitId); }
  void showRewardedAd(const std::string& adUnitId) { show(AdFormat::Rewarded, adUnitId); }

  // The ad on screen, for its overlay.
  bool showing() const { return showing_ != nullptr; }
  AdFormat showingFormat() const;
  float secondsLeft() const;  // of the countdown; 0 once it may be closed
  bool canClose() const { return showing() && secondsLeft() <= 0; }
  // The overlay's close control: once the countdown is over the ad closes (a rewarded video pays
  // first); before, nothing happens.
  void close();
  // The player tapped the ad itself.
  void click();

  // Moves loads and the countdown on by real seconds; then queued events are delivered.
  void advance(float realSeconds);
  void deliver();
  void beginFrame(Engine& engine) override;

  const AdServiceSettings& settings() const { return settings_; }
  int loadsStarted(AdFormat f) const { return unit(f).loads; }

 private:
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    AdFormat format;
    std::string id;
    State state = State::Idle;
    float wait = 0;  // seconds left of a load or of the countdown
    int loads = 0;
  };
  Unit& unit(AdFormat f) { return f == AdFormat::Interstitial ? interstitial_ : rewarded_; }
  const Unit& unit(AdFormat f) const { return f == AdFormat::Interstitial ? interstitial_ : rewarded_; }
  void load(AdFormat f, const std::string& adUnitId);
  bool ready(AdFormat f, const std::string& adUnitId) const;
  void show(AdFormat f, const std::string& adUnitId);
  void queue(AdEventKind kind, const Unit& u, std::string error = {});
  void setBlocked(bool on);

  AdServiceSettings settings_;
  Input* input_;
  std::string sdkKey_;
  bool initialized_ = false;
  Unit interstitial_{AdFormat::Interstitial, {}};
  Unit rewarded_{AdFormat::Rewarded, {}};
  Unit* showing_ = nullptr;
  std::mt19937 random_;
  std::vector<AdEvent> queued_;
  struct Subscriber {
    int id;
    Handler handler;
  };
  std::vector<Subscriber> subscribers_;
  int nextId_ = 1;
  double lastRealTime_ = -1;
};

}  // namespace um
