/*
 * Picks the root folder, makes sure it exists and builds paths inside it. The constructor is
 * private, so a DataFolder is obtained through open or subfolder, after the folder was created or
 * found. Every name passed to file or subfolder goes through isPlainName before it is joined to
 * the root.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace um {
namespace {
constexpr const char* kAppFolder = "undead-miles";

Result<DataFolder> failLogged(std::string message) {
  Log::error("data folder: ", message);
  return Failure{std::move(message)};
}
}  // namespace

Result<std::filesystem::path> DataFolder::defaultRoot() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / kAppFolder;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  return Failure{"neither XDG_DATA_HOME nor HOME is set"};
}

Result<DataFolder> DataFolder::open(const std::filesystem::path& override) {
  std::filesystem::path root = override;
  if (root.empty()) {
    auto def = defaultRoot();
    if (!def) return failLogged(def.error());
    root = *def;
  }
  std::error_code ec;
  // Made absolute now, so a later change of the working directory does not move the data.
  root = std::filesystem::absolute(root, ec);
  if (ec) return failLogged("cannot resolve " + override.string() + ": " + ec.message());
  std::filesystem::create_directories(root, ec);
  // Creating a folder that already exists is no error, so later launches pass here too.
  if (ec || !std::filesystem::is_directory(root))
    return failLogged("cannot create " + root.string() + (ec ? ": " + ec.message() : ": not a folder"));
  return DataFolder(root.lexically_normal());
}

bool DataFolder::isPlainName(std::string_view name) {
  if (name.empty() || name == ".") return false;
  // The length 3 is given explicitly because the set itself holds a NUL, which would otherwise end
  // it after two characters.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  // Refuses two dots anywhere, so "a..b" fails as well as "..", while "a.b" passes.
  return name.find("..") == std::string_view::npos;
}

Result<std::filesystem::path> DataFolder::file(std::string_view name) const {
  if (!isPlainName(name)) {
    std::string message = "refused the file name \"" + std::string(name) + "\": not a plain name";
    Log::error("data folder: ", message);
    return Failure{message};
  }
  return root_ / std::filesystem::path(std::string(name));
}

Result<DataFolder> DataFolder::subfolder(std::string_view name) const {
  auto path = file(name);
  // file() has already logged the refusal, so the error is passed on without failLogged.
  if (!path) return Failure{path.error()};
  std::error_code ec;
  std::filesystem::create_directories(*path, ec);
  if (ec || !std::filesystem::is_directory(*path))
    return failLogged("cannot create " + path->string() + (ec ? ": " + ec.message() : ": not a folder"));
  return DataFolder(*path);
}

}  // namespace um
