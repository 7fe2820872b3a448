#pragma once
// ControlPress: a pointer that presses a control on screen by its name, as a player's click would:
// it finds the control in the control list, puts the pointer down at its middle and lets it go a few
// frames later. Used by the built-in players, which act only through what a player can reach.
#include <string>

namespace um {

class Engine;

namespace ui {

class ControlPress {
 public:
  // False when no interactable control of that name is on screen.
  bool press(Engine& engine, const std::string& control);
  // Call once a frame: releases the pointer when its time comes.
  void update(Engine& engine);
  bool holding() const { return releaseIn_ >= 0; }

 private:
  int releaseIn_ = -1;  // frames until the pointer held down is released
  float releaseX_ = 0, releaseY_ = 0;
};

}  // namespace ui
}  // namespace um
