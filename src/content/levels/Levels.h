#pragma once
// The level files of assets/levels/ as templates:
//   "level_story_0" .. "level_story_8"  story level N, driven with car N
//   "level_free_0" .. "level_free_2"    free-ride only levels
//   "level_race_0" .. "level_race_2"    race levels
// LevelsManager.levels holds the story levels at 0..8 and the free-ride levels after them, so a
// free-ride index picks from the same array (indices 0..8 replay the story tracks). A file that
// cannot be read is logged and replaced by a plain flat track, so the indices stay in place.
#include <filesystem>
#include <vector>

#include "platform/core/Template.h"

namespace um {

class TemplateLibrary;

constexpr int kStoryLevelCount = 9;
constexpr int kFreeLevelCount = 3;
constexpr int kRaceLevelCount = 3;

// Adds a template for every level file of dir (the game's assets by default) to the library; each
// file is read when its level is first built.
void addLevelTemplates(TemplateLibrary& library, const std::filesystem::path& dir = {});
std::vector<Template> levelsManagerLevels(const TemplateLibrary& library);
std::vector<Template> raceLevels(const TemplateLibrary& library);
std::filesystem::path levelsFolder();

}  // namespace um
