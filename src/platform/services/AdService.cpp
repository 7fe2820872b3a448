/*
 * Simulates an ad service with one interstitial and one rewarded unit, each going from idle
 * through loading and ready to showing, then back to idle. Requests change a unit's state at once
 * but only queue their events; beginFrame() runs the clocks with advance(), then hands the queue
 * to subscribers in deliver(). The pointer showing_ marks the ad on screen, so the two units
 * cannot show together. A load before initialize() is answered with a failure.
 */
#include "platform/services/AdService.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/ServiceSettings.h"

namespace um {

AdServiceSettings AdServiceSettings::from(const ServiceSettings& file) {
  AdServiceSettings s;
  s.sdkKey = file.text("ads_sdk_key");
  s.interstitialAdUnitId = file.text("ads_interstitial_unit_id");
  s.rewardedAdUnitId = file.text("ads_rewarded_unit_id");
  s.adGameId = file.text("ads_game_id");
  s.fillRate = static_cast<float>(file.number("ads_fill_rate", s.fillRate, 0, 1));
  s.loadSeconds = static_cast<float>(file.number("ads_load_seconds", s.loadSeconds, 0, 60));
  s.showSeconds = static_cast<float>(file.number("ads_show_seconds", s.showSeconds, 0, 60));
  s.failToDisplay = file.flag("ads_fail_display", s.failToDisplay);
  return s;
}

// settings_ is declared before random_, so the seed is read from the filled member; the parameter
// has been moved from by then.
AdService::AdService(AdServiceSettings settings, Input* input)
    : settings_(std::move(settings)), input_(input), random_(settings_.seed) {
  interstitial_.id = settings_.interstitialAdUnitId;
  rewarded_.id = settings_.rewardedAdUnitId;
}

int AdService::subscribe(Handler handler) {
  subscribers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void AdService::unsubscribe(int id) {
  for (auto& s : subscribers_)
    if (s.id == id) s.handler = nullptr;  // removed after delivery; safe inside a handler
}

// A second call does nothing, so Initialized is queued once; an empty key only warns.
void AdService::initialize() {
  if (initialized_) return;
  if (sdkKey_.empty()) Log::warning("AdService: initialised without an SDK key");
  initialized_ = true;
  AdEvent e;
  e.kind = AdEventKind::Initialized;
  queued_.push_back(e);
}

AdFormat AdService::showingFormat() const { return showing_ ? showing_->format : AdFormat::Interstitial; }

float AdService::secondsLeft() const { return showing_ && showing_->wait > 0 ? showing_->wait : 0; }

void AdService::queue(AdEventKind kind, const Unit& u, std::string error) {
  AdEvent e;
  e.kind = kind;
  e.format = u.format;
  e.adUnitId = u.id;
  e.error = std::move(error);
  queued_.push_back(std::move(e));
}

void AdService::load(AdFormat f, const std::string& adUnitId) {
  Unit& u = unit(f);
  // Without an account the stand-in knows only the units of its settings (an empty one included).
  if (!initialized_ || adUnitId != u.id) {
    // The failure carries the id that was asked for, and the unit's own state stays untouched.
    Unit asked{f, adUnitId};
    queue(AdEventKind::LoadFailed, asked, !initialized_ ? "not initialised" : "unknown ad unit");
    return;
  }
  if (u.state != State::Idle) return;  // already loading, loaded or showing
  u.state = State::Loading;
  u.wait = settings_.loadSeconds;
  // Counts only loads that begin: refused and repeated requests have returned above.
  ++u.loads;
}

bool AdService::ready(AdFormat f, const std::string& adUnitId) const {
  const Unit& u = unit(f);
  return u.state == State::Ready && adUnitId == u.id;
}

void AdService::show(AdFormat f, const std::string& adUnitId) {
  Unit& u = unit(f);
  // Asking again for the ad already on screen ends here as "not loaded"; the next test catches the
  // other unit, which stays Ready for a later show.
  if (u.state != State::Ready || adUnitId != u.id) {
    queue(AdEventKind::FailedToDisplay, Unit{f, adUnitId}, "not loaded");
    return;
  }
  if (showing_) {
    queue(AdEventKind::FailedToDisplay, u, "another ad is showing");
    return;
  }
  if (settings_.failToDisplay) {
    u.state = State::Idle;  // the loaded ad is used up
    queue(AdEventKind::FailedToDisplay, u, "display failed");
    return;
  }
  u.state = State::Showing;
  u.wait = settings_.showSeconds;
  showing_ = &u;
  setBlocked(true);
  queue(AdEventKind::Displayed, u);
}

void AdService::click() {
  if (showing_) queue(AdEventKind::Clicked, *showing_);
}

void AdService::close() {
  if (!canClose()) return;
  Unit& u = *showing_;
  // The reward is queued ahead of Hidden, so handlers hear of it before the ad is reported gone.
  if (u.format == AdFormat::Rewarded) {
    AdEvent e;
    e.kind = AdEventKind::ReceivedReward;
    e.format = u.format;
    e.adUnitId = u.id;
    queued_.push_back(std::move(e));
  }
  queue(AdEventKind::Hidden, u);
  u.state = State::Idle;
  showing_ = nullptr;
  setBlocked(false);
}

void AdService::setBlocked(bool on) {
  if (input_) input_->setGameInputBlocked(on);
}

void AdService::advance(float realSeconds) {
  // The negated test turns away NaN along with zero and negative steps.
  if (!(realSeconds > 0)) return;
  for (Unit* u : {&interstitial_, &rewarded_}) {
    if (u->state != State::Loading && u->state != State::Showing) continue;
    u->wait -= realSeconds;
    // A showing ad only counts down: its wait may fall below zero, which secondsLeft() reports as
    // 0, and it stays up until close().
    if (u->state != State::Loading || u->wait > 0) continue;
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    // A rate of 1 draws no random number; at 0.25 a draw of 0.2 fills and one of 0.25 does not.
    bool filled = settings_.fillRate >= 1.0f || draw(random_) < settings_.fillRate;
    u->state = filled ? State::Ready : State::Idle;
    queue(filled ? AdEventKind::Loaded : AdEventKind::LoadFailed, *u, filled ? std::string() : "no fill");
  }
}

void AdService::deliver() {
  // A handler may load or show again, which queues more: those wait for the next delivery.
  std::vector<AdEvent> now;
  now.swap(queued_);
  for (const AdEvent& e : now) {
    // Copied afresh for each event, since handlers may change the list: one added now first gets
    // the next event, and one removed is skipped by the check below.
    std::vector<Subscriber> subs = subscribers_;
    for (auto& s : subs) {
      bool stillThere = false;
      for (auto& cur : subscribers_) stillThere |= cur.id == s.id && cur.handler;
      if (stillThere && s.handler) s.handler(e);
    }
  }
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.handler; });
}

void AdService::beginFrame(Engine& engine) {
  double now = engine.time().realTime;
  // The first frame has no earlier time (-1) and only sets the mark. A load that ends in this step
  // is delivered in the same frame.
  if (lastRealTime_ >= 0) advance(static_cast<float>(now - lastRealTime_));
  lastRealTime_ = now;
  deliver();
}

}  // namespace um
