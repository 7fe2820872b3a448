#pragma once
// Interface icons, each fitting a 1 x 1 box centred on its origin (y up, as all sprites): draw
// them on screen with DrawBatch::screenPlacement at the button's size in pixels.
#include "platform/render/VectorSprite.h"

namespace um::art {

SpritePtr iconGas();        // a pedal
SpritePtr iconNitro();      // a blue bottle with a flame
SpritePtr iconTiltLeft();   // a curved arrow, counter-clockwise (nose up when driving right)
SpritePtr iconTiltRight();  // a curved arrow, clockwise
SpritePtr iconPause();
SpritePtr iconFuel();       // a fuel can
SpritePtr iconCoin();
SpritePtr iconSkull();      // the zombie counter
SpritePtr iconLock();       // a padlock: a mode or a car still to be won
SpritePtr iconChevron();    // an arrow head pointing right, for the chaser rows of the menus

}  // namespace um::art
