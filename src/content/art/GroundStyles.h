#pragma once
// The ground styles (fill and edge) that levels and the editor pick from, by index:
// 0 grass over dirt, 1 desert sand, 2 graveyard earth, 3 snow over rock. Each is a shared profile
// for a SplineShape; its edge strip sits on the upward faces, about 0.7 units thick.
#include <vector>

#include "platform/render/SplineShapeProfile.h"

namespace um::art {

constexpr int kGroundStyleCount = 4;

const ShapeProfilePtr& groundStyle(int index);  // clamped to 0..3
const std::vector<ShapeProfilePtr>& groundStyles();

}  // namespace um::art
