#pragma once

#include <filesystem>

namespace um {

// Where the game's read-only files (words, levels) live. Defaults to the source tree's assets folder.
std::filesystem::path assetsFolder();
void setAssetsFolder(std::filesystem::path folder);

}  // namespace um
