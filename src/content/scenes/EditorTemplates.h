#pragma once
// What the editor places: the terrain marker and the props in the tool bar's order. A prop's
// number is its index here, and the level file records that number.
#include <vector>

#include "platform/core/Template.h"

namespace um {

enum class EditorProp { Crate, Tnt, Barrel, Bricks, Bridge, Count };

Template editorMarkerTemplate();
// Every prop template, index = number; each carries a PropsDrop whose type_int is its index.
std::vector<Template> editorPropTemplates();
const char* editorPropName(int number);  // "Crate", "Tnt", ...
std::vector<int> editorBridgeNumbers();

}  // namespace um
