#pragma once
// GaugeNeedle: a needle drawn from the middle of its rectangle. It points at restDeg turned by its
// own object's rotation, which is what the run controller sets each frame (degrees counter-clockwise
// as the player sees them), so the dial needs no other link to the run.
#include "platform/ui/Graphic.h"

namespace um {

class GaugeNeedle : public ui::Graphic {
 public:
  float restDeg = 180;   // where the needle points at rotation 0
  float length = 0.42f;  // fraction of the rectangle's smaller side
  Color hub = Color::rgb8(40, 36, 52);

  void draw(ui::DrawContext& ctx, const ui::Rect& screenRect) override;
};

}  // namespace um
