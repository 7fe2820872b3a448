#pragma once
// The command line's level sharing: --export-level and --import-level run instead of the game,
// report on stdout or stderr and give the exit status (0 done, 1 refused).
namespace um {

struct Options;

int runLevelShare(const Options& options);

}  // namespace um
