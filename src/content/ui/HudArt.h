#pragma once
// HudArt: the run screen's pictures, drawn in code as flat shapes with dark outlines: the pedals,
// the nitro bottle, the tilt arrows, the pause sign, the fuel pump, the shell, the flags, the skull,
// the car pictures of the unlock panel and the gauge faces' small marks. Each returns a shared
// sprite for ui::Image; the image's colour tints it.
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace um::hud {

ui::SpriteRef gasPedal();
ui::SpriteRef nitroBottle();
ui::SpriteRef tiltArrow(bool left);
ui::SpriteRef pauseSign();
ui::SpriteRef playSign();
ui::SpriteRef fuelPump();
ui::SpriteRef shell();
ui::SpriteRef checkeredFlag();
ui::SpriteRef startFlag();
ui::SpriteRef skull();
ui::SpriteRef speedMark();
ui::SpriteRef carMarker();
ui::SpriteRef ghostMarker();
ui::SpriteRef restartArrow();
ui::SpriteRef garage();
ui::SpriteRef trophy();
ui::SpriteRef star();
ui::SpriteRef coin();
ui::SpriteRef downArrow();
// The garage's pictures: a padlock over a locked car, an engine block for the engine upgrade, and
// the carousel's page dots.
ui::SpriteRef padlock();
ui::SpriteRef engineBlock();
ui::SpriteRef pageDot(bool selected);
// The picture of car `index` (0 to 8) on the menus and panels: its own body, in its own paint.
ui::SpriteRef carPicture(int index);
// The icon on a round translucent plate, as one picture: the driving buttons fade as a whole.
ui::SpriteRef onPlate(ui::SpriteRef icon, Color plate);
// A soft radial glow (slow motion, countdown ring), brightest in the middle.
ui::SpriteRef vignette();

}  // namespace um::hud
