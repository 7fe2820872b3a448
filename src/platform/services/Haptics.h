#pragma once
// Haptics: the one pulse the game asks for, a short heavy impact (explosions, gun fire). The
// desktop build rumbles connected gamepads; without one nothing happens. Published as an engine
// service; tests provide their own to count pulses.
namespace um {

class Input;

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void heavyImpact() = 0;
};

// Rumbles every gamepad that Input has opened: both motors at full strength for a short moment.
class GamepadHaptics : public Haptics {
 public:
  static constexpr int kPulseMilliseconds = 120;
  explicit GamepadHaptics(Input* input) : input_(input) {}
  void heavyImpact() override;
  int pulses() const { return pulses_; }  // pulses that reached at least one pad

 private:
  Input* input_;
  int pulses_ = 0;
};

}  // namespace um
