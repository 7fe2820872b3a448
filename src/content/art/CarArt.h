#pragma once
// Vector art of the cars: the body of each car, the wheel picture of each wheel level (unit radius,
// scaled to the wheel), the driver and the nitro flame.
#include <vector>

#include "content/cars/CarDesigns.h"
#include "platform/render/VectorSprite.h"

namespace um {

SpritePtr carBodySprite(const CarDesign& design);
// The window outline of a car, where its driver sits.
std::vector<Vec2> carCabinOutline(const CarDesign& design);
std::vector<Vec2> carBodyOutline(const CarDesign& design);
// Wheel levels 0 to 5: steel, black five-spoke, alloy, off-road bead-lock, gold, neon racing.
const std::vector<SpritePtr>& wheelSprites();
SpritePtr tankTrackSprite(const CarDesign& design);
SpritePtr driverSprite();
SpritePtr nitroFlameSprite();
// The whole car standing still as one picture (driver, body, track or wheels of `wheelLevel`), for
// menus; made once per car and level.
SpritePtr carPortraitSprite(int index, int wheelLevel = 0);

}  // namespace um
