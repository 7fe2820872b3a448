#pragma once
// A sprite that shows a picture from memory (a decoded PNG) stretched over the image's rectangle,
// tinted by its colour. Its native size is the picture's size in pixels. The texture is made on
// the first draw and again whenever the renderer changes.
#include <string>

#include "platform/storage/Image.h"
#include "platform/ui/Sprite.h"

namespace um::ui {

SpriteRef pictureSprite(um::Image picture, std::string name = "picture");

}  // namespace um::ui
