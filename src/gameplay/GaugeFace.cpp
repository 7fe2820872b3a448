#include "gameplay/GaugeFace.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Painter.h"

namespace um {

namespace {

Vec2 dir(float deg) { return {std::cos(deg * kDeg2Rad), -std::sin(deg * kDeg2Rad)}; }  // screen y down

void quad(ui::Painter& r, Vec2 c, float deg, float r0, float r1, float halfWidth, Color col) {
  Vec2 d = dir(deg), n{-d.y, d.x};
  r.polygon({c + d * r0 + n * halfWidth, c + d * r1 + n * halfWidth, c + d * r1 - n * halfWidth, c + d * r0 - n * halfWidth},
                 col);
}

void band(ui::Painter& r, Vec2 c, float r0, float r1, float a0, float a1, Color col) {
  int steps = std::max(3, static_cast<int>(std::fabs(a1 - a0) / 4));
  for (int i = 0; i < steps; ++i) {
    float t0 = a0 + (a1 - a0) * i / steps, t1 = a0 + (a1 - a0) * (i + 1) / steps;
    r.polygon({c + dir(t0) * r0, c + dir(t0) * r1, c + dir(t1) * r1, c + dir(t1) * r0}, col);
  }
}

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Around the dial's rectangle, a margin for its shadow, a fraction of the dial's side.
constexpr float kMargin = 0.1f;

}  // namespace

void GaugeFace::draw(ui::DrawContext& ctx, const ui::Rect& r) {
  // Its look stays while the needle moves: where the painter keeps pictures, a couple of hundred
  // shapes once, then one picture a frame. The sprite's rectangle leaves room for the shadow.
  if (const Look now = look(); !picture_ || pictured_ != now) {
    pictured_ = now;
    auto s = std::make_shared<ui::Sprite>();
    s->name = "gauge_face";
    s->flat = true;
    s->draw = [l = pictured_](ui::Painter& p, const ui::Rect& box, Color tint) {
      const float m = std::min(box.width, box.height) * kMargin / (1 + 2 * kMargin);
      drawDial(p, l, {box.x + m, box.y + m, box.width - 2 * m, box.height - 2 * m}, tint.a);
    };
    picture_ = s;
  }
  const float m = std::min(r.width, r.height) * kMargin;
  ctx.painter->sprite(picture_, {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m}, Color{1, 1, 1, finalColor(ctx).a});
}

void GaugeFace::drawDial(ui::Painter& p, const Look& l, const ui::Rect& r, float a) {
  float side = std::min(r.width, r.height);
  float radius = side * 0.5f;
  Vec2 c = r.center();
  ui::Rect disc{c.x - radius, c.y - radius, side, side};
  p.shadow({disc.x, disc.y + side * 0.04f, side, side}, radius, side * 0.06f, withAlpha(Color::black(), 0.5f * a));
  p.roundedRect(disc, radius, withAlpha(l.rim, a), withAlpha(l.rim * Color{0.55f, 0.55f, 0.6f, 1}, a));
  float inner = radius * (1 - l.rimWidth);
  p.roundedRect({c.x - inner, c.y - inner, inner * 2, inner * 2}, inner, withAlpha(l.face, a), withAlpha(l.faceEdge, a));

  // The lit scale, the red zone, then the marks over them.
  float rOut = inner * 0.92f, rIn = inner * 0.8f;
  band(p, c, rIn, rOut, l.fromDeg, l.toDeg, withAlpha(l.scaleGlow, 0.22f * a));
  if (l.dangerTo > 0) band(p, c, rIn, rOut, l.fromDeg, l.fromDeg + (l.toDeg - l.fromDeg) * l.dangerTo, withAlpha(l.danger, 0.9f * a));
  int minors = std::max(1, (l.majorTicks - 1) * std::max(1, l.minorPerMajor));
  for (int i = 0; i <= minors; ++i) {
    float deg = l.fromDeg + (l.toDeg - l.fromDeg) * static_cast<float>(i) / static_cast<float>(minors);
    bool major = l.minorPerMajor <= 1 || i % l.minorPerMajor == 0;
    quad(p, c, deg, major ? inner * 0.7f : inner * 0.78f, rOut, std::max(1.0f, side * (major ? 0.014f : 0.007f)), withAlpha(l.tick, a));
  }
}

}  // namespace um
