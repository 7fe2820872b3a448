// The whole game, headless, as the command line starts it: plays `o` to its end and reads the summary
// it wrote. A game that does not start or writes no summary is a test failure with its reason, and
// nothing to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/Game.h"
#include "platform/storage/Json.h"

namespace um {

// A folder of this run's own, named from `prefix`: a fixed name under the shared temporary folder
// was removed by another checkout's run of the same test while this one was still writing into it.
struct RunFolder {
  std::filesystem::path path;
  explicit RunFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~RunFolder() { std::filesystem::remove_all(path); }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
};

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
