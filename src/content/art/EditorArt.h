#pragma once
// The level editor's pictures. World pieces in world units; icons fit a 1 x 1 box centred on the
// origin and are drawn white, for the controls to tint.
#include "platform/render/VectorSprite.h"

namespace um::art {

SpritePtr editorMarker();      // a terrain handle, 0.9 across, centred; white, tinted by state
SpritePtr bridgeMarker();      // a bridge end handle, 0.8 across, centred; white with a chain link
SpritePtr bridgeDeckTile();    // one plank, 3.7 x 0.9, centred: tiled along the deck
SpritePtr bridgeEndPiece();    // the deck's last plank (-2.1 .. 1.6) on its post at the +x end; flip for the left
SpritePtr brickWall();         // a stack of bricks, 3 x 2, centred
SpritePtr iconAddPoint();
SpritePtr iconEraser();
SpritePtr iconZoomIn();
SpritePtr iconZoomOut();
SpritePtr iconHand();
SpritePtr iconPlay();
SpritePtr iconSave();
SpritePtr iconTrash();
SpritePtr iconArrow(bool right);

}  // namespace um::art
