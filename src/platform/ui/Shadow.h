#pragma once
// Shadow and Outline: effects on the graphics of the same object. A Shadow draws a copy offset by
// effectDistance (canvas units, y up) in effectColor, softened by `blur` for images; an Outline
// draws the copy all round (texts: four offset copies; images: a band of that width).
#include "platform/core/Component.h"

namespace um::ui {

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
  float blur = 0;  // images: width of the soft edge in canvas units
};

class Outline : public Shadow {};

}  // namespace um::ui
