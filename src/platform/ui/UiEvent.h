#pragma once
// UiEvent: a list of actions a widget calls (a button's click, a slider's new value). Actions can
// be added and the list cleared; an action may clear or extend the list while it runs.
#include <functional>
#include <vector>

namespace um::ui {

template <class... A>
class UiEvent {
 public:
  using Action = std::function<void(A...)>;
  void addListener(Action a) { actions_.push_back(std::move(a)); }
  void removeAllListeners() { actions_.clear(); }
  size_t listenerCount() const { return actions_.size(); }
  void invoke(A... args) const {
    auto copy = actions_;
    for (auto& a : copy)
      if (a) a(args...);
  }

 private:
  std::vector<Action> actions_;
};

}  // namespace um::ui
