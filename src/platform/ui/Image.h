#pragma once
// Image: a vector sprite, a UI sprite or a plain (rounded) rectangle in the image's colour,
// optionally filled only in part: horizontally, vertically or radially (gauges, progress bars,
// cooldown rings; the radial fill is a plain colour pie).
#include "platform/render/VectorSprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace um::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  SpriteRef sprite;
  // The game's vector art (content/art); drawn fitted to the rectangle when set.
  SpritePtr vectorSprite;
  float pixelsPerUnit = 100;  // canvas units per sprite unit, for setNativeSize
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1, used when type is Filled
  bool fillClockwise = true;
  bool preserveAspect = false;
  float cornerRadius = 0;  // canvas units; the sprite's own radius when it has one and this is 0
  float gradient = 0;      // 0 flat; 0.2 darkens the lower edge by a fifth (a raised look)

  void setFillAmount(float v) { fillAmount = mathf::clamp01(v); }
  // Sizes the rectangle to the sprite's native size.
  void setNativeSize();

  void draw(DrawContext& ctx, const Rect& screenRect) override;

 private:
  void drawBody(DrawContext& ctx, const Rect& r, Color c, float radius);
};

}  // namespace um::ui
