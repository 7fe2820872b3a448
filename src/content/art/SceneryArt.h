#pragma once
// Scenery that levels place by name: "scenery_tree", "scenery_dead_tree", "scenery_rock",
// "scenery_fence", "scenery_sign", "scenery_tombstone", "scenery_bush". Pictures only, planted with
// their foot at the origin, drawn behind the ground's grass line.
namespace um {

class TemplateLibrary;

void addSceneryTemplates(TemplateLibrary& library);

}  // namespace um
