#pragma once
// ProgressionBot: the built-in player of the menus (--bot started from the title). It acts only
// through the controls on screen, as a pointer would: it finds a control by name in the control
// list and presses its middle through the input system. It starts a new game on the title, buys the
// upgrade it judges best in the garage while the money lasts, starts the story run, and after the
// run goes back to the garage from the end screen. The run itself is driven by the DriverBot.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/ControlPress.h"

namespace um {

class ProgressionBot : public Component {
 public:
  static constexpr int kKinds = 5;
  // How much one level of each upgrade kind is worth to the bot (fuel, nitro, engine, ammunition,
  // wheels): the story is won by distance, so fuel and engine come first.
  static constexpr std::array<float, kKinds> kWorth = {3.0f, 1.5f, 2.5f, 0.5f, 1.0f};
  static constexpr int kSettleFrames = 20;  // frames left to a screen to answer a press

  // The kind to buy with `money`, given the next level's cost of each kind (-1: finished), or -1
  // when none is affordable: the most worth per unit of money.
  static int bestUpgrade(const std::array<int, kKinds>& nextCost, int money);

  void update() override;

 private:
  bool press(const std::string& control);  // false when the control is not on screen to take it
  void act();

  int wait_ = 0;        // frames until the next action
  ui::ControlPress pointer_;
};

}  // namespace um
