#pragma once
// Where the game's read-only files (the word file, the levels) live. Looked for, in this order,
// unless a folder is set (the command line's --assets):
//   next to the executable (a folder holding words.xml beside it, or its assets/ subfolder),
//   the installed layout: <prefix>/bin/undead-miles with <prefix>/share/undead-miles,
//   the source tree the build came from (a build run from its build folder).
// The first folder that holds words.xml wins; with none, the source tree's folder is answered, and
// its readers report what is missing.
#include <filesystem>
#include <vector>

#include "platform/storage/Result.h"

namespace um {

std::filesystem::path assetsFolder();
// Refuses a folder that does not exist; the setting is kept for the rest of the launch.
Status setAssetsFolder(std::filesystem::path folder);
// The places looked at, in order (for the log and for tests).
std::vector<std::filesystem::path> assetsFolderCandidates();

}  // namespace um
