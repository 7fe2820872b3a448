/*
 * Draws a tapered triangle over a dark, slightly offset copy of itself, then a round hub on top,
 * all sized from the rectangle's smaller side.
 */
#include "gameplay/GaugeNeedle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Painter.h"

namespace um {

namespace {

Vec2 dir(float deg) { return {std::cos(deg * kDeg2Rad), -std::sin(deg * kDeg2Rad)}; }  // screen y down

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

}  // namespace

void GaugeNeedle::draw(ui::DrawContext& ctx, const ui::Rect& r) {
  float side = std::min(r.width, r.height);
  Vec2 c = r.center();
  // With restDeg 180, a rotation of -90 gives 90, so the needle points straight up.
  float deg = restDeg + gameObject().transform().localRotation();
  Vec2 d = dir(deg), n{-d.y, d.x};
  float len = side * length, w = side * 0.035f;
  Color col = finalColor(ctx);
  Color ink{0.05f, 0.04f, 0.08f, 0.8f * col.a};
  Vec2 drop{side * 0.012f, side * 0.02f};
  // The shadow goes first so the needle covers it; both tails reach back 18% of the length behind
  // the centre.
  ctx.painter->polygon({c + drop - d * (len * 0.18f) + n * w, c + drop + d * len, c + drop - d * (len * 0.18f) - n * w}, ink);
  ctx.painter->polygon({c - d * (len * 0.18f) + n * w, c + d * len, c - d * (len * 0.18f) - n * w}, col);
  float hr = side * 0.085f;
  ctx.painter->roundedRect({c.x - hr, c.y - hr, 2 * hr, 2 * hr}, hr, withAlpha(Color::rgb8(210, 214, 222), col.a),
                     withAlpha(hub, col.a));
}

}  // namespace um
