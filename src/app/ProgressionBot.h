#pragma once
// ProgressionBot: the built-in player of the menus (--bot started from the title). It acts only
// through the controls on screen, as a pointer would: it finds a control by name in the control
// list and presses its middle through the input system. It starts a new game on the title, buys the
// upgrade it judges best in the garage while the money lasts, starts the story run, and after the
// run goes back to the garage from the end screen. Once the story is over (the garage offers no
// story run after free ride opens) it plays free ride and race in turn, choosing the mode on the
// title: the free-ride levels one after another, and the newest open race. The run itself is driven
// by the DriverBot.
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
  static constexpr float kStuckSeconds = 15;  // standing still this long, a free ride or race is given up

  // The kind to buy with `money`, given the next level's cost of each kind (-1: finished), or -1
  // when none is affordable: the most worth per unit of money.
  static int bestUpgrade(const std::array<int, kKinds>& nextCost, int money);

  void update() override;

 private:
  enum class Mode { Story, FreeRide, Race };

  bool press(const std::string& control);  // false when the control is not on screen to take it
  void act();
  void actInGarage();
  bool startMode();  // in a free-ride or race garage: opens the mode's list and starts a level from it

  int wait_ = 0;        // frames until the next action
  Mode next_ = Mode::Story;  // what the bot goes for next; the story until it is over
  int freeRides_ = 0;   // free rides started, so each level gets its turn
  ui::ControlPress pointer_;
};

}  // namespace um
