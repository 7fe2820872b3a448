#pragma once
// Track pieces. Sizes in world units; each names where its pivot (origin) sits.
#include "platform/render/VectorSprite.h"

namespace um::art {

SpritePtr startFlag();   // pole 3 high, pivot at the foot of the pole, flag to the right
SpritePtr finishFlag();  // checkered, pole 3.5 high, pivot at the foot of the pole
SpritePtr crate();       // 1 x 1, centred
SpritePtr tntBox();      // 1 x 1, centred
SpritePtr brick();       // 1 x 0.5, centred
SpritePtr plank(int variant);  // crate debris, about 0.8 x 0.18, centred (variant 0..2)
SpritePtr barrel();      // 0.8 x 1.1, centred

}  // namespace um::art
