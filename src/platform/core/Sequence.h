#pragma once
// Timed sequences as C++20 coroutines. A sequence function returns Task and waits with co_await:
//   co_await WaitSeconds{0.5f};        game time: stands still while the time scale is 0
//   co_await WaitRealtime{2.0f};       real time
//   co_await NextFrame{};              the next frame's update
//   co_await EndOfFrame{};             after this frame has been drawn
//   co_await NextPhysicsStep{};        after the next physics step and its messages
//   co_await WaitUntil{[&]{ return request.done(); }};
//   co_await otherTask();              runs another sequence to its end
// A sequence belongs to a component: it stops when the component is destroyed or its object
// deactivated. Start one with Component::startSequence.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace um {

class Engine;
class Component;

using SequenceId = uint64_t;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, PhysicsStep, Until };

// The running record of one sequence; the engine keeps it.
struct SequenceState {
  Engine* engine = nullptr;
  Component* owner = nullptr;
  SequenceId id = 0;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost coroutine, resumed when the wait is over
  WaitKind wait = WaitKind::None;
  double until = 0;
  int frame = 0;  // frame in which the wait began
  std::function<bool()> condition;
  bool done = false;
  bool killed = false;
  bool running = false;
};

class Task {
 public:
  struct promise_type {
    SequenceState* seq = nullptr;
    std::coroutine_handle<> continuation;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          if (p.seq) p.seq->leaf = p.continuation;
          return p.continuation;
        }
        if (p.seq) p.seq->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a task runs it inside the awaiting sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().seq = parent.promise().seq;
    if (h_.promise().seq) h_.promise().seq->leaf = h_;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace detail {
// Common base of the waits: records what the sequence waits for.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
  static SequenceState* stateOf(std::coroutine_handle<Task::promise_type> h) { return h.promise().seq; }
};
void beginWait(SequenceState* s, WaitKind kind, double amount, std::function<bool()> cond = {});
}  // namespace detail

struct WaitSeconds : detail::WaitBase {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    detail::beginWait(stateOf(h), WaitKind::GameTime, seconds);
  }
};
struct WaitRealtime : detail::WaitBase {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    detail::beginWait(stateOf(h), WaitKind::RealTime, seconds);
  }
};
struct NextFrame : detail::WaitBase {
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    detail::beginWait(stateOf(h), WaitKind::NextFrame, 0);
  }
};
struct EndOfFrame : detail::WaitBase {
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    detail::beginWait(stateOf(h), WaitKind::EndOfFrame, 0);
  }
};
struct NextPhysicsStep : detail::WaitBase {
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    detail::beginWait(stateOf(h), WaitKind::PhysicsStep, 0);
  }
};
struct WaitUntil : detail::WaitBase {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const {
    detail::beginWait(stateOf(h), WaitKind::Until, 0, condition);
  }
};

}  // namespace um
