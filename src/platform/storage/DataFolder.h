#pragma once
// The folder where the store and the level files live: the folder given on the command line
// (--data-dir), else $XDG_DATA_HOME/undead-miles, else ~/.local/share/undead-miles. Names of files
// inside it come from the game (a slot number, a level name), so file() accepts a single plain name
// only: a path built from one can never point outside the folder.
#include <filesystem>
#include <string_view>

#include "platform/storage/Result.h"

namespace um {

class DataFolder {
 public:
  // Resolves the folder and creates it (with its parents) when missing. An empty override means
  // the default. Fails when no folder can be found or made.
  static Result<DataFolder> open(const std::filesystem::path& override = {});
  // The default folder from the environment, not created; fails when neither XDG_DATA_HOME (an
  // absolute path) nor HOME is set.
  static Result<std::filesystem::path> defaultRoot();
  // A plain file name: not empty, no '/', '\\' or NUL, and no "..".
  static bool isPlainName(std::string_view name);

  const std::filesystem::path& root() const { return root_; }
  // root/name, or a failure for a name that is not plain.
  Result<std::filesystem::path> file(std::string_view name) const;
  // A folder inside this one (such as "Data"), created when missing.
  Result<DataFolder> subfolder(std::string_view name) const;
  std::filesystem::path prefsPath() const { return root_ / "prefs.db"; }

 private:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;
};

}  // namespace um
