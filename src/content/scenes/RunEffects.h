#pragma once
// Effects that the run controller makes: the fireworks of a win.
#include "platform/core/Template.h"

namespace um {

// Bursts of sparks in the game's bright colours around the camera's position, in front of the world.
Template fireworkTemplate();

}  // namespace um
