#pragma once
// The level map's pictures: a small landscape per story level in the colours of that level's
// ground and sky (grass, dark grass, sand, snow, night, red earth), drawn in code.
#include "platform/ui/Sprite.h"

namespace um::mapart {

ui::SpriteRef levelPicture(int level);  // 0 to 8; others show the last look

}  // namespace um::mapart
