#pragma once
// Sprite: a picture an Image shows. The game's art is vector art made in code, so a sprite is a
// draw function over a screen rectangle with a tint, through the painter it is given (whose shapes
// and caches it shares), plus the native size in canvas units. A sprite without a draw function is
// a (rounded) rectangle of the image's colour.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UiTypes.h"

namespace um::ui {

class Painter;

struct Sprite {
  std::string name;
  Vec2 size{100, 100};
  float cornerRadius = 0;  // canvas units, used when there is no draw function
  std::function<void(Painter&, const Rect& screen, Color tint)> draw;
  // The draw function makes the same picture for the same size and tint through whatever painter
  // it is given, from the painter's shapes only (nothing of its own to sample): where a renderer
  // pays for every shape (OpenGL), the painter keeps the picture it makes.
  bool flat = false;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace um::ui
