#include "content/levels/Levels.h"

#include <string>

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

void addFrom(TemplateLibrary& library, const std::filesystem::path& dir, const std::string& file, const std::string& name) {
  Result<LevelData> level = readLevelFile(dir / file);
  if (!level) {
    Log::error("level \"", name, "\" not loaded: ", level.error(), "; a flat track stands in");
    library.add(makeLevelTemplate(fallbackLevel(name), &library, name));
    return;
  }
  library.add(makeLevelTemplate(std::move(*level), &library, name));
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
