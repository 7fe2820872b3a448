#pragma once
// GaugeFace: the round dial of a dashboard gauge with its scale between two angles, a lit band, an
// optional red zone at the start and tick marks. Angles are degrees counter-clockwise from the
// right as the player sees them; the needle on top is a GaugeNeedle.
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace um {

class GaugeFace : public ui::Graphic {
 public:
  float fromDeg = 180;  // the scale's start (empty, or zero speed)
  float toDeg = 0;      // its end
  int majorTicks = 5;   // marks from start to end, both included
  int minorPerMajor = 4;
  float dangerTo = 0;   // fraction of the scale from its start drawn as the red zone (0: none)
  float rimWidth = 0.07f;
  Color face = Color::rgb8(30, 26, 44);
  Color faceEdge = Color::rgb8(12, 10, 20);
  Color rim = Color::rgb8(200, 204, 214);
  Color tick = Color::rgb8(240, 236, 226);
  Color danger = Color::rgb8(232, 62, 48);
  Color scaleGlow = Color::rgb8(255, 190, 40);

  void draw(ui::DrawContext& ctx, const ui::Rect& screenRect) override;

 private:
  struct Look {
    float fromDeg, toDeg;
    int majorTicks, minorPerMajor;
    float dangerTo, rimWidth;
    Color face, faceEdge, rim, tick, danger, scaleGlow;
    bool operator==(const Look&) const = default;
  };
  Look look() const { return {fromDeg, toDeg, majorTicks, minorPerMajor, dangerTo, rimWidth, face, faceEdge, rim, tick, danger, scaleGlow}; }
  static void drawDial(ui::Painter& p, const Look& l, const ui::Rect& r, float alpha);

  // The dial as a flat sprite (one picture where the painter keeps pictures), made again when the
  // look changes.
  ui::SpriteRef picture_;
  Look pictured_{};
};

}  // namespace um
