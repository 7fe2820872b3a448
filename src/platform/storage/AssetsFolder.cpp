#include "platform/storage/AssetsFolder.h"

#include "BuildPaths.h"

namespace um {

namespace {
std::filesystem::path& folderSetting() {
  static std::filesystem::path folder = UM_ASSETS_DIR;
  return folder;
}
}  // namespace

std::filesystem::path assetsFolder() { return folderSetting(); }

void setAssetsFolder(std::filesystem::path folder) { folderSetting() = std::move(folder); }

}  // namespace um
