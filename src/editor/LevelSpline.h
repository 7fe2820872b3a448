#pragma once
// Lays a level's terrain points into a spline by the terrain editor's rule: every point but the
// last two continuous with flat tangents, the last two (the right shoulder's drop and the corner)
// linear. The editor and the custom track load a level the same way.
#include <vector>

#include "editor/Point.h"
#include "platform/render/Spline.h"

namespace um {

void layTerrain(Spline& s, const std::vector<Point>& points);

}  // namespace um
