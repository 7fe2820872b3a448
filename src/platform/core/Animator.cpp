/*
 * Plays one state at a time: update takes at most one triggered transition, advances the state's
 * clock, handles the end of the clip and then samples the pose. enter only resets the clock, so
 * play samples the first pose itself.
 */
#include "platform/core/Animator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace um {

namespace {
const std::string kNone;
constexpr float kMinLength = 0.001f;
}  // namespace

void Animator::addState(AnimationState state) {
  // The lower bound keeps update from dividing by zero.
  state.length = std::isfinite(state.length) ? std::max(kMinLength, state.length) : 1.0f;
  states_.push_back(std::move(state));
}

void Animator::addTransition(std::string from, std::string trigger, std::string to) {
  transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
}

// With duplicate names the first one added wins. The pointer lies inside states_, so callers can
// subtract data() to get an index, and it holds only until the next addState.
const AnimationState* Animator::find(const std::string& name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string& Animator::currentState() const { return states_.empty() ? kNone : states_[current_].name; }

void Animator::enter(size_t index) {
  current_ = index;
  seconds_ = 0;
  normalized_ = 0;
}

bool Animator::play(const std::string& name) {
  const AnimationState* s = find(name);
  if (!s) {
    Log::warning("animator on \"", gameObject().name, "\": no state \"", name, "\"");
    return false;
  }
  enter(static_cast<size_t>(s - states_.data()));
  if (s->sample) s->sample(gameObject(), 0);
  return true;
}

void Animator::update() {
  if (states_.empty()) return;
  for (const auto& t : transitions_) {
    if (!triggers_.count(t.trigger) || !(t.from.empty() || t.from == currentState())) continue;
    const AnimationState* to = find(t.to);
    // A transition to an unknown state is skipped and its trigger stays set.
    if (!to) continue;
    triggers_.erase(t.trigger);
    enter(static_cast<size_t>(to - states_.data()));
    break;
  }
  float dt = unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
  float k = std::isfinite(speed) ? std::max(0.0f, speed) : 0.0f;
  const AnimationState* s = &states_[current_];
  seconds_ += dt * k;
  if (seconds_ >= s->length) {
    if (s->loop) {
      // Keeps the remainder: at length 2, 4.5 seconds becomes 0.5.
      seconds_ = std::fmod(seconds_, s->length);
    } else if (const AnimationState* next = s->next.empty() ? nullptr : find(s->next)) {
      if (s->sample) s->sample(gameObject(), 1);  // the clip ends on its last pose
      float over = seconds_ - s->length;
      enter(static_cast<size_t>(next - states_.data()));
      s = next;
      // Time past the end carries over: 1.25 seconds in a clip of length 1 starts the next at
      // 0.25. The cap means that one update follows `next` only once.
      seconds_ = std::min(over, s->length);
    } else {
      seconds_ = s->length;
    }
  }
  normalized_ = seconds_ / s->length;
  if (s->sample) s->sample(gameObject(), normalized_);
}

}  // namespace um
