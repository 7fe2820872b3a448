#pragma once
// The program: builds the engine with its systems from the options, runs the frame loop (real frame
// times in a window, fixed 1/60 s frames headless) and writes the summary at the end.
#include <memory>

#include "app/CommandLine.h"

namespace um {

class Engine;

class Game {
 public:
  explicit Game(Options options);
  ~Game();
  // Sets everything up; false (with a logged error) when the game cannot start.
  bool init();
  // Runs until the player quits or the frame count is reached; returns the exit code.
  int run();
  Engine& engine();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace um
