/*
 * Settles where the game's files are and remembers it in one optional path shared by assetsFolder
 * and setAssetsFolder. assetsFolder answers the stored path if there is one, else tries the
 * candidates in order and stores the result. setAssetsFolder overwrites the stored path, so call
 * it before the first reader asks.
 */
#include "platform/storage/AssetsFolder.h"

#include <SDL.h>

#include <optional>

#include "BuildPaths.h"
#include "platform/core/Log.h"

namespace um {

namespace {
namespace fs = std::filesystem;

std::optional<fs::path>& folderSetting() {
  static std::optional<fs::path> folder;
  return folder;
}

fs::path executableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path p = base;
  SDL_free(base);
  return p;
}

bool holdsAssets(const fs::path& folder) {
  std::error_code ec;
  return !folder.empty() && fs::is_regular_file(folder / "words.xml", ec);
}
}  // namespace

std::vector<fs::path> assetsFolderCandidates() {
  std::vector<fs::path> out;
  fs::path exe = executableFolder();
  if (!exe.empty()) {
    out.push_back(exe);
    out.push_back(exe / "assets");
    out.push_back((exe / ".." / "share" / "undead-miles").lexically_normal());
  }
  // Must stay last and unconditional: assetsFolder takes back() as its fallback, which needs a
  // non-empty list.
  out.push_back(UM_ASSETS_DIR);
  return out;
}

fs::path assetsFolder() {
  auto& setting = folderSetting();
  if (setting) return *setting;
  std::vector<fs::path> candidates = assetsFolderCandidates();
  fs::path found = candidates.back();
  bool any = false;
  for (const auto& c : candidates)
    if (holdsAssets(c)) {
      found = c;
      any = true;
      break;
    }
  if (!any) Log::error("assets: no words.xml in any of the usual places; pass --assets DIR");
  // The fallback is stored too, so a failed search is logged once and not repeated.
  setting = found;
  return found;
}

Status setAssetsFolder(fs::path folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Failure{"no folder " + folder.string()};
  folderSetting() = std::move(folder);
  return {};
}

}  // namespace um
