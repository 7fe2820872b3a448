#pragma once
// What the editor places: the terrain marker and the props in the tool bar's order. A prop's
// number is its index here, and the level file records that number.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Template.h"

namespace um {

class TemplateLibrary;

enum class EditorProp { Crate, Tnt, Barrel, Bricks, Bridge, Count };

Template editorMarkerTemplate();
// Every prop template, index = number; each carries a PropsDrop whose type_int is its index.
std::vector<Template> editorPropTemplates();
const char* editorPropName(int number);  // "Crate", "Tnt", ...
std::vector<int> editorBridgeNumbers();
// The same numbers as the run plays them (no dragging, bridge markers hidden).
std::vector<Template> playPropTemplates(const TemplateLibrary* library);
// The shape a new level starts from (corner, shoulder, start, hills, finish, shoulder, corner)
// and the ground tints by background: the editor and the custom track share both.
std::vector<Vec2> editorBaseTerrain();
std::vector<Color> editorGroundTints();

}  // namespace um
