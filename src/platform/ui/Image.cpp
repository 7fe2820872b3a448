/*
 * Draws an image in a fixed order: fit the rectangle, work out colour and radius, draw shadows and
 * outlines, then the body. A partial horizontal or vertical fill draws the whole body through a
 * narrowed clip, so the picture is cut rather than squeezed; a radial one is a pie instead.
 * drawBody() prefers the vector sprite, then a sprite that can draw itself, then a rounded
 * rectangle.
 */
#include "platform/ui/Image.h"

#include <SDL.h>

#include "platform/core/Transform.h"
#include "platform/ui/Painter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

namespace um::ui {
namespace {

// Narrows the renderer's clip to a rectangle for the life of the guard.
class ClipGuard {
 public:
  // Rounds outwards so partly covered pixels stay in: x 10.3 to 15.5 becomes 10 to 16, six wide.
  // Callers check empty() before drawing.
  ClipGuard(const DrawContext& ctx, const Rect& r) : ctx_(ctx) {
    Rect c = ctx.clipped ? Rect::intersect(ctx.clip, r) : r;
    SDL_Rect s{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.xMax()) - std::floor(c.x)),
               static_cast<int>(std::ceil(c.yMax()) - std::floor(c.y))};
    empty_ = s.w <= 0 || s.h <= 0;
    SDL_RenderSetClipRect(ctx.renderer, &s);
  }
  // Puts back the context's clip, or turns clipping off when it had none.
  ~ClipGuard() {
    if (ctx_.clipped) {
      SDL_Rect s{static_cast<int>(ctx_.clip.x), static_cast<int>(ctx_.clip.y),
                 static_cast<int>(ctx_.clip.width + 0.5f), static_cast<int>(ctx_.clip.height + 0.5f)};
      SDL_RenderSetClipRect(ctx_.renderer, &s);
    } else {
      SDL_RenderSetClipRect(ctx_.renderer, nullptr);
    }
  }
  bool empty() const { return empty_; }

 private:
  // Held by reference, so the context must outlive the guard and keep its clip unchanged
  // meanwhile.
  const DrawContext& ctx_;
  bool empty_ = false;
};

}  // namespace

void Image::setNativeSize() {
  auto* rt = rectTransform();
  if (!rt) return;
  Vec2 size;
  // Vector sizes are in sprite units: 2 x 1 at 100 per unit gives 200 x 100. A UI sprite's size is
  // taken as it is.
  if (vectorSprite) size = vectorSprite->size() * pixelsPerUnit;
  else if (sprite) size = sprite->size;
  else return;
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = size;
}

void Image::drawBody(DrawContext& ctx, const Rect& r, Color c, float radius) {
  if (vectorSprite) {
    // A vector picture turns with its object (a preview's rolling wheel); the rectangle does not.
    ctx.painter->mesh(vectorSprite, r, c, gameObject().transform().rotation());
    return;
  }
  // A sprite without a draw function falls through to the rounded rectangle and lends only its
  // size and corner radius.
  if (sprite && sprite->draw) {
    ctx.painter->sprite(sprite, r, c);
    return;
  }
  Color bottom = c;
  if (gradient != 0) {
    float k = 1 - gradient;
    bottom = {c.r * k, c.g * k, c.b * k, c.a};
  }
  ctx.painter->roundedRect(r, radius, c, bottom);
}

void Image::draw(DrawContext& ctx, const Rect& screenRect) {
  Rect r = screenRect;
  if (r.width <= 0 || r.height <= 0) return;
  Vec2 native = vectorSprite ? vectorSprite->size() : sprite ? sprite->size : Vec2{};
  // Fits the picture inside and centres it: a square one in 200 x 100 becomes 100 x 100, moved 50
  // to the right. The size test also prevents a division by zero.
  if (preserveAspect && native.x > 0 && native.y > 0) {
    float aspect = native.x / native.y;
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }
  Color c = finalColor(ctx);
  float radius = (cornerRadius > 0 ? cornerRadius : (sprite ? sprite->cornerRadius : 0)) * ctx.scale;

  bool filled = type == ImageType::Filled;
  float amount = mathf::clamp01(fillAmount);
  // An empty fill draws nothing, not even its shadow.
  if (filled && amount <= 0) return;

  // Effects draw behind the body; they follow the full rectangle only when not partly filled.
  if (!filled || amount >= 1) {
    for (auto* s : gameObject().getComponents<Shadow>()) {
      if (!s->enabled()) continue;
      Color ec = s->effectColor;
      if (s->useGraphicAlpha) ec.a *= c.a;
      Vec2 d = s->effectDistance * ctx.scale;
      // An outline is also a Shadow, so it is picked out first; its thickness is the larger of the
      // two distances.
      if (dynamic_cast<Outline*>(s)) {
        ctx.painter->ring(r, radius, std::max(std::fabs(d.x), std::fabs(d.y)), ec);
      } else {
        // Effect distances have y up, so (2, -3) at scale 1 moves the shadow 2 right and 3 down.
        Rect sr{r.x + d.x, r.y - d.y, r.width, r.height};
        // Under an opaque body the middle of the shadow never shows (under a see-through one it does).
        bool hidden = c.a >= 0.999f && !(sprite && sprite->draw) && !vectorSprite && std::fabs(d.x) < s->blur * ctx.scale * 0.5f &&
                      std::fabs(d.y) < s->blur * ctx.scale * 0.5f;
        // The body's rectangle lets the painter skip what it covers, only while the offset stays
        // under half the blur: below 4 pixels each way for a blur of 8 at scale 1.
        if (s->blur > 0) ctx.painter->shadow(sr, radius, s->blur * ctx.scale, ec, hidden ? &r : nullptr);
        else ctx.painter->roundedRect(sr, radius, ec);
      }
    }
  }

  if (!filled || amount >= 1) {
    drawBody(ctx, r, c, radius);
    return;
  }
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      float w = r.width * amount;
      // At a quarter of 200 units, origin 1 shows the last 50 and any other origin the first 50.
      Rect part = fillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
      ClipGuard g(ctx, part);
      if (!g.empty()) drawBody(ctx, r, c, radius);
      break;
    }
    case FillMethod::Vertical: {
      float h = r.height * amount;
      // Screen y points down: "bottom" origin fills from the lower edge upwards.
      Rect part = fillOrigin == 1 ? Rect{r.x, r.y, r.width, h} : Rect{r.x, r.yMax() - h, r.width, h};
      ClipGuard g(ctx, part);
      if (!g.empty()) drawBody(ctx, r, c, radius);
      break;
    }
    case FillMethod::Radial360: {
      // Angles run counter-clockwise from the right, so a clockwise sweep is negative: a quarter
      // from the top goes from 90 to 0 degrees.
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      float start = kStart[std::clamp(fillOrigin, 0, 3)];
      float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
      ctx.painter->pie(r, start, sweep, c);
      break;
    }
  }
}

}  // namespace um::ui
