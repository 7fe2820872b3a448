#pragma once
// Animator: a small state machine of animation clips on one object, driven by named triggers.
// Each state samples its clip (a function of the object and the normalized time 0..1) every
// frame; `speed` scales how fast clips play (0 holds the pose). A trigger stays set until a
// transition takes it, so a trigger set before the animator's next update is not lost; setting it
// twice is the same as once. Transitions from "" leave any state. A clip that does not loop holds
// its last pose at its end, or moves on to its `next` state.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace um {

struct AnimationState {
  std::string name;
  float length = 1;   // seconds at speed 1; at least 1/1000 s
  bool loop = false;
  std::string next;   // entered when a clip that does not loop ends; "" holds the last pose
  std::function<void(SceneObject&, float normalizedTime)> sample;
};

struct AnimatorTransition {
  std::string from;  // "" any state
  std::string trigger;
  std::string to;
};

class Animator : public Component {
 public:
  float speed = 1;
  bool unscaledTime = false;  // play in real time (menus shown while the game is paused)

  // The first state added is the one the animator starts in.
  void addState(AnimationState state);
  void addTransition(std::string from, std::string trigger, std::string to);

  void setTrigger(const std::string& name) { triggers_.insert(name); }
  void resetTrigger(const std::string& name) { triggers_.erase(name); }
  bool isTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  // Enters a state at its start at once; false for an unknown name.
  bool play(const std::string& state);

  const std::string& currentState() const;
  float normalizedTime() const { return normalized_; }

  void update() override;

 private:
  const AnimationState* find(const std::string& name) const;
  void enter(size_t index);
  std::vector<AnimationState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::set<std::string> triggers_;
  size_t current_ = 0;
  float seconds_ = 0;
  float normalized_ = 0;
};

}  // namespace um
