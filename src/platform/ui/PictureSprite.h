#pragma once
// A sprite of a picture in memory (a downloaded icon): the whole image, drawn stretched over the
// image's rectangle. Its texture is made the first time it is drawn, for that renderer.
#include <string>

#include "platform/storage/Image.h"
#include "platform/ui/Sprite.h"

namespace um::ui {

// Null for an empty image.
SpriteRef pictureSprite(um::Image image, std::string name);

}  // namespace um::ui
