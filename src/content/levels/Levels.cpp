#include "content/levels/Levels.h"

#include <memory>
#include <string>
#include <system_error>

#include "content/TemplateLibrary.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "platform/core/Log.h"
#include "platform/storage/AssetsFolder.h"

namespace um {

namespace {
// What a broken level file is replaced by: a flat track with its finish 150 m away.
LevelData fallbackLevel(const std::string& name) {
  LevelData l;
  l.name = name;
  l.ground = {{{-25, 0}, {200, 0}}};
  l.finish = 150;
  l.killzone = l.bottom - 10;
  return l;
}

// Levels are parsed when first built, not at launch: launching reads none of the files, and a
// run reads only its own. What a stat can tell (missing, not a file, too large) is reported at once,
// so a missing track shows in the launch's log; a fault inside the file is reported the first time
// the level is built, with the same line, before the flat track stands in for it.
void addFrom(TemplateLibrary& library, const std::filesystem::path& dir, const std::string& file, const std::string& name) {
  std::filesystem::path path = dir / file;
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  std::string fault;
  if (ec || !std::filesystem::exists(status))
    fault = path.string() + " cannot be read: no such file";
  else if (!std::filesystem::is_regular_file(status))
    fault = path.string() + " is not a file";
  else if (auto size = std::filesystem::file_size(path, ec); ec || size > DocumentLimits{}.maxBytes)
    fault = path.string() + " is too large to be a level";
  if (!fault.empty()) {
    Log::error("level \"", name, "\" not loaded: ", fault, "; a flat track stands in");
    library.add(makeLevelTemplate(fallbackLevel(name), &library, name));
    return;
  }
  struct Lazy {
    std::filesystem::path path;
    Template level;
  };
  auto lazy = std::make_shared<Lazy>(Lazy{std::move(path), {}});
  const TemplateLibrary* lib = &library;
  library.add(Template{name, [lazy, lib, name](SceneObject& root) {
                         if (!lazy->level) {
                           Result<LevelData> level = readLevelFile(lazy->path);
                           if (!level) Log::error("level \"", name, "\" not loaded: ", level.error(), "; a flat track stands in");
                           lazy->level = makeLevelTemplate(level ? std::move(*level) : fallbackLevel(name), lib, name);
                         }
                         lazy->level.build(root);
                       }});
}

std::vector<Template> collect(const TemplateLibrary& library, const char* prefix, int count) {
  std::vector<Template> out;
  for (int i = 0; i < count; ++i) {
    std::string name = prefix + std::to_string(i);
    if (const Template* t = library.find(name))
      out.push_back(*t);
    else
      Log::error("level template \"", name, "\" is missing");
  }
  return out;
}
}  // namespace

std::filesystem::path levelsFolder() { return assetsFolder() / "levels"; }

void addLevelTemplates(TemplateLibrary& library, const std::filesystem::path& dirIn) {
  std::filesystem::path dir = dirIn.empty() ? levelsFolder() : dirIn;
  for (int i = 0; i < kStoryLevelCount; ++i)
    addFrom(library, dir, "story_" + std::to_string(i) + ".json", "level_story_" + std::to_string(i));
  for (int i = 0; i < kFreeLevelCount; ++i)
    addFrom(library, dir, "free_" + std::to_string(i) + ".json", "level_free_" + std::to_string(i));
  for (int i = 0; i < kRaceLevelCount; ++i)
    addFrom(library, dir, "race_" + std::to_string(i) + ".json", "level_race_" + std::to_string(i));
}

std::vector<Template> levelsManagerLevels(const TemplateLibrary& library) {
  auto out = collect(library, "level_story_", kStoryLevelCount);
  auto free = collect(library, "level_free_", kFreeLevelCount);
  out.insert(out.end(), free.begin(), free.end());
  return out;
}

std::vector<Template> raceLevels(const TemplateLibrary& library) { return collect(library, "level_race_", kRaceLevelCount); }

}  // namespace um
