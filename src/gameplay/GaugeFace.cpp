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

}  // namespace

void GaugeFace::draw(ui::DrawContext& ctx, const ui::Rect& r) {
  float side = std::min(r.width, r.height);
  float radius = side * 0.5f;
  Vec2 c = r.center();
  float a = finalColor(ctx).a;
  ui::Rect disc{c.x - radius, c.y - radius, side, side};
  ctx.painter->shadow({disc.x, disc.y + side * 0.04f, side, side}, radius, side * 0.06f, withAlpha(Color::black(), 0.5f * a));
  ctx.painter->roundedRect(disc, radius, withAlpha(rim, a), withAlpha(rim * Color{0.55f, 0.55f, 0.6f, 1}, a));
  float inner = radius * (1 - rimWidth);
  ctx.painter->roundedRect({c.x - inner, c.y - inner, inner * 2, inner * 2}, inner, withAlpha(face, a),
                     withAlpha(faceEdge, a));

  // The lit scale, the red zone, then the marks over them.
  float rOut = inner * 0.92f, rIn = inner * 0.8f;
  band(*ctx.painter, c, rIn, rOut, fromDeg, toDeg, withAlpha(scaleGlow, 0.22f * a));
  if (dangerTo > 0) band(*ctx.painter, c, rIn, rOut, fromDeg, fromDeg + (toDeg - fromDeg) * dangerTo, withAlpha(danger, 0.9f * a));
  int minors = std::max(1, (majorTicks - 1) * std::max(1, minorPerMajor));
  for (int i = 0; i <= minors; ++i) {
    float deg = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(minors);
    bool major = minorPerMajor <= 1 || i % minorPerMajor == 0;
    quad(*ctx.painter, c, deg, major ? inner * 0.7f : inner * 0.78f, rOut, std::max(1.0f, side * (major ? 0.014f : 0.007f)),
         withAlpha(tick, a));
  }
}

}  // namespace um
