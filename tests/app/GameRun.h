// The whole game, headless, as the command line starts it: plays `o` to its end and reads the summary
// it wrote. A game that does not start or writes no summary is a test failure with its reason, and
// nothing to look at.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/Game.h"
#include "platform/storage/Json.h"

namespace um {

inline std::optional<Json> playForSummary(const Options& o) {
  {
    Game game(o);
    if (!game.init()) {
      ADD_FAILURE() << "the game did not start (data folder " << o.dataDir << ")";
      return std::nullopt;
    }
    EXPECT_EQ(game.run(), 0);
  }
  auto summary = readJsonFile(o.summaryFile);
  if (!summary) {
    ADD_FAILURE() << "no summary at " << o.summaryFile << ": " << summary.error();
    return std::nullopt;
  }
  return std::move(*summary);
}

}  // namespace um
