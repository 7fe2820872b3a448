#pragma once
// Wheel pictures, one per wheel upgrade level 0..5: radius 0.5, centred, so a wheel of radius r is
// drawn at scale 2r. Each level looks sturdier and shinier than the last.
#include "platform/render/VectorSprite.h"

namespace um::art {

constexpr int kWheelLevels = 6;
SpritePtr wheel(int level);  // clamped to 0..5

}  // namespace um::art
