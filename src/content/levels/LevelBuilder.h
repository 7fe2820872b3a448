#pragma once
// Turns a level document into a level template: the ground (drawn mesh + Terrain2D, which gives it
// its collider on start), ramps, sections switched on by TriggerLoad, placed templates (zombies,
// props) looked up by name in the library when the level is made, the finish flag, a kill zone and
// a pit floor below the ground.
#include <string>

#include "content/levels/LevelFile.h"
#include "platform/core/Template.h"

namespace um {

class TemplateLibrary;
class SceneObject;

Template makeLevelTemplate(LevelData level, const TemplateLibrary* library, std::string templateName);
// Builds the level's tree under root (what the template runs).
void buildLevel(SceneObject& root, const LevelData& level, const TemplateLibrary* library);

}  // namespace um
