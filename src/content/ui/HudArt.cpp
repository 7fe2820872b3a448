/*
 * Makes the small pictures of the run screen and menus as sprites whose draw function paints flat
 * polygons on each draw. An icon's lambda goes to make, which gives it a Pen fitted to the target
 * rectangle; the lambda works in unit-square coordinates, and the Pen turns them into pixels and
 * multiplies in the image's tint. Later shapes cover earlier ones, so the order of calls inside a
 * lambda is part of the picture. onPlate wraps another sprite's draw function, while vignette
 * works without a Pen because it must reach the whole rectangle.
 */
#include "content/ui/HudArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/CarDesigns.h"
#include "platform/ui/Painter.h"

namespace um::hud {
namespace {

using ui::Rect;

// The outline colour of all icons. It passes through Pen::c like any other colour, so a tint dims
// or fades the outlines together with the bodies.
constexpr Color kInk = Color::rgb8(24, 18, 30);

// A convex outline of a rounded rectangle in screen pixels, corners as short arcs.
std::vector<Vec2> roundedOutline(const Rect& r, float radius) {
  // A radius above half the shorter side would make the corner arcs overlap, so it is cut there; a
  // rectangle with equal sides then becomes a circle.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  std::vector<Vec2> pts;
  if (radius < 0.5f) return {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
  // Larger corners get more pieces: a radius of 12 pixels gives 6 pieces, so 7 points a corner and
  // 28 in all. The limits keep small corners round and large ones cheap.
  const int seg = std::clamp(static_cast<int>(radius / 2), 3, 10);
  // The centres run top right, bottom right, bottom left, top left, in step with the start angles
  // below. With y down, -90 degrees points up, so the first arc goes from the top edge to the
  // right edge and the outline continues clockwise without crossing itself.
  const Vec2 centres[4] = {{r.xMax() - radius, r.y + radius}, {r.xMax() - radius, r.yMax() - radius},
                           {r.x + radius, r.yMax() - radius}, {r.x + radius, r.y + radius}};
  const float start[4] = {-90, 0, 90, 180};  // screen angles, y down
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= seg; ++i) {
      float a = (start[c] + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kDeg2Rad;
      pts.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  return pts;
}

// Draws in the unit square (u right, v up) fitted, centred, into the target rectangle. Everything
// is flat convex polygons, drawn through the UI painter's geometry call.
struct Pen {
  // The painter is held by reference, so a Pen must not outlive the draw call it was made for.
  ui::Painter& painter;
  Rect box;
  Color tint;

  Pen(ui::Painter& into, const Rect& target, Color t) : painter(into), tint(t) {
    // The shorter side decides the scale, so icons are never stretched. A 240 by 140 target gives
    // a square of 140 that starts 50 pixels in from the left.
    float side = std::min(target.width, target.height);
    box = {target.x + (target.width - side) * 0.5f, target.y + (target.height - side) * 0.5f, side, side};
  }
  // Turns v around, because screen y grows downwards: v = 1 is the top of the box and v = 0 its
  // bottom.
  Vec2 p(float u, float v) const { return {box.x + u * box.width, box.y + (1 - v) * box.height}; }
  float len(float k) const { return k * box.width; }
  Color c(Color base) const { return base * tint; }
  void fill(const std::vector<Vec2>& screenPts, Color col) const { painter.polygon(screenPts, c(col)); }

  void poly(std::initializer_list<Vec2> uv, Color col) const {
    std::vector<Vec2> pts;
    for (Vec2 q : uv) pts.push_back(p(q.x, q.y));
    fill(pts, col);
  }
  // A polygon with a dark outline of `edge` units around it (drawn as a grown copy beneath).
  void shape(std::initializer_list<Vec2> uv, Color col, float edge = 0.035f) const {
    std::vector<Vec2> pts(uv);
    // The mean of the corners serves as the middle from which the outline grows.
    Vec2 mid{};
    for (Vec2 q : pts) mid += q;
    mid = mid / static_cast<float>(pts.size());
    std::vector<Vec2> grown, body;
    for (Vec2 q : pts) {
      // Each corner moves straight away from the middle by `edge`, so the rim along a flat side is
      // thinner than `edge`: a square's corners move diagonally, and 0.035 there leaves a rim of
      // about 0.025. This works for convex shapes only; the painter's polygons are convex as well.
      Vec2 g = q + (q - mid).normalized() * edge;
      grown.push_back(p(g.x, g.y));
      body.push_back(p(q.x, q.y));
    }
    if (edge > 0) fill(grown, kInk);
    fill(body, col);
  }
  // A rounded rectangle with an outline and a light band along its top, for a raised look.
  void rect(float u0, float v0, float u1, float v1, Color col, float radius = 0, float edge = 0.03f) const {
    Rect sr = screenRect(u0, v0, u1, v1);
    float rad = len(radius);
    if (edge > 0) {
      // The outline's radius grows by the same amount as its sides, which keeps the rim equally
      // wide around the corners.
      float e = len(edge);
      fill(roundedOutline({sr.x - e, sr.y - e, sr.width + 2 * e, sr.height + 2 * e}, rad + e), kInk);
    }
    fill(roundedOutline(sr, rad), col);
    // Bodies of 6 pixels or less and mostly transparent ones get no light band. Otherwise it runs
    // from 8% to 38% of the height, so from 8 to 38 pixels down on a body 100 pixels high, and it
    // fades with the body's own alpha.
    if (sr.height > 6 && col.a > 0.5f) {
      Rect top{sr.x + sr.width * 0.08f, sr.y + sr.height * 0.08f, sr.width * 0.84f, sr.height * 0.3f};
      fill(roundedOutline(top, std::min(rad, top.height * 0.5f)), Color{1, 1, 1, 0.18f * col.a});
    }
  }
  Rect screenRect(float u0, float v0, float u1, float v1) const {
    // The top left corner on screen comes from the smaller u and the larger v. Callers must pass
    // u0 <= u1 and v0 <= v1, or the size turns negative.
    Vec2 a = p(u0, v1), b = p(u1, v0);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  void circle(float u, float v, float radius, Color col, float edge = 0.03f) const {
    auto disc = [&](float r) {
      std::vector<Vec2> pts;
      const int n = 32;
      for (int i = 0; i < n; ++i) {
        float a = static_cast<float>(i) / n * 2 * kPi;
        pts.push_back(p(u + r * std::cos(a), v + r * std::sin(a)));
      }
      return pts;
    };
    // The edge is added outside the radius, so a circle of 0.42 with an edge of 0.05 takes up 0.47
    // in all.
    if (edge > 0) fill(disc(radius + edge), kInk);
    fill(disc(radius), col);
  }
  // A band along an arc (degrees, counter-clockwise), as quads.
  void arc(float u, float v, float r0, float r1, float a0, float a1, Color col) const {
    // About one quad for every 8 degrees, but at least 4: half a turn gives 22. The sign of a1 -
    // a0 is kept in the steps below, so an arc may also run clockwise, as the right tilt arrow
    // does.
    int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 8));
    for (int i = 0; i < steps; ++i) {
      float t0 = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * kDeg2Rad;
      float t1 = (a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps)) * kDeg2Rad;
      poly({{u + r0 * std::cos(t0), v + r0 * std::sin(t0)},
            {u + r1 * std::cos(t0), v + r1 * std::sin(t0)},
            {u + r1 * std::cos(t1), v + r1 * std::sin(t1)},
            {u + r0 * std::cos(t1), v + r0 * std::sin(t1)}},
           col);
    }
  }
};

// Each call makes a new sprite; nothing is cached here, so code that needs a picture repeatedly
// should keep the reference it got.
ui::SpriteRef make(const char* name, Vec2 size, std::function<void(const Pen&)> draw) {
  auto s = std::make_shared<ui::Sprite>();
  s->name = name;
  s->size = size;
  s->flat = true;
  // The Pen is built anew for each draw, so one sprite can be shown at several sizes and tints.
  s->draw = [draw = std::move(draw)](ui::Painter& p, const Rect& screen, Color tint) { draw(Pen(p, screen, tint)); };
  return s;
}

}  // namespace

ui::SpriteRef gasPedal() {
  return make("gas_pedal", {150, 150}, [](const Pen& p) {
    p.rect(0.24f, 0.06f, 0.76f, 0.94f, Color::rgb8(150, 156, 168), 0.1f, 0.045f);
    p.rect(0.29f, 0.11f, 0.71f, 0.89f, Color::rgb8(92, 98, 112), 0.07f, 0);
    for (int i = 0; i < 5; ++i) {
      // The five treads start at 0.2, 0.345, 0.49, 0.635 and 0.78. The last one ends at 0.84,
      // below the plate's upper edge at 0.89.
      float v = 0.2f + i * 0.145f;
      p.rect(0.33f, v, 0.67f, v + 0.06f, Color::rgb8(182, 188, 198), 0.03f, 0);
    }
    p.shape({{0.42f, 0.93f}, {0.58f, 0.93f}, {0.5f, 1.0f}}, Color::rgb8(92, 200, 72), 0.02f);
  });
}

ui::SpriteRef nitroBottle() {
  return make("nitro_bottle", {150, 150}, [](const Pen& p) {
    p.rect(0.3f, 0.06f, 0.7f, 0.74f, Color::rgb8(48, 150, 235), 0.16f, 0.045f);
    p.rect(0.42f, 0.72f, 0.58f, 0.86f, Color::rgb8(200, 206, 214), 0.02f, 0.035f);
    p.rect(0.38f, 0.85f, 0.62f, 0.94f, Color::rgb8(232, 62, 48), 0.03f, 0.035f);
    p.rect(0.3f, 0.34f, 0.7f, 0.5f, Color::rgb8(245, 245, 250), 0, 0);
    // A bolt across the label.
    p.shape({{0.52f, 0.62f}, {0.41f, 0.4f}, {0.5f, 0.4f}}, Color::rgb8(255, 200, 40), 0.015f);
    // A bolt is not convex, so it is made of two triangles, which overlap between v = 0.4 and 0.44
    // to read as one shape.
    p.shape({{0.5f, 0.44f}, {0.59f, 0.44f}, {0.47f, 0.22f}}, Color::rgb8(255, 200, 40), 0.015f);
    p.rect(0.34f, 0.58f, 0.4f, 0.7f, Color::rgb8(150, 215, 255), 0.03f, 0);
  });
}

namespace {
void drawTilt(const Pen& p, bool left) {
  // A curved arrow over the top: the car's nose turns the way it points.
  float a0 = left ? -20.0f : 200.0f, a1 = left ? 160.0f : 20.0f;
  // The left arrow runs counter-clockwise from -20 to 160 degrees and the right one clockwise from
  // 200 to 20. The sign turns both the overhang of the ink and the arrow head to match.
  float sgn = left ? 1.0f : -1.0f;
  // The ink band is 0.03 wider on both sides and 3 degrees longer at both ends than the coloured
  // one, so a rim shows all round.
  p.arc(0.5f, 0.4f, 0.24f, 0.41f, a0 - 3 * sgn, a1 + 3 * sgn, kInk);
  p.arc(0.5f, 0.4f, 0.27f, 0.38f, a0, a1, Color::rgb8(255, 190, 40));
  float t = a1 * kDeg2Rad;
  // The head sits at the end of the band on its middle radius, 0.325, halfway between 0.27 and
  // 0.38.
  Vec2 mid{0.5f + 0.325f * std::cos(t), 0.4f + 0.325f * std::sin(t)};
  Vec2 out{std::cos(t), std::sin(t)};
  Vec2 ahead = Vec2{-out.y, out.x} * sgn;  // the way the arrow travels at its end
  // The base reaches 0.17 to either side of the band's middle, while the band itself is only 0.11
  // wide, so the head stands out clearly.
  p.shape({{mid.x + out.x * 0.17f, mid.y + out.y * 0.17f},
           {mid.x + ahead.x * 0.19f, mid.y + ahead.y * 0.19f},
           {mid.x - out.x * 0.17f, mid.y - out.y * 0.17f}},
          Color::rgb8(255, 190, 40), 0.04f);
}
}  // namespace

ui::SpriteRef tiltArrow(bool left) {
  return make(left ? "tilt_left" : "tilt_right", {150, 150}, [left](const Pen& p) { drawTilt(p, left); });
}

ui::SpriteRef pauseSign() {
  return make("pause", {64, 64}, [](const Pen& p) {
    p.rect(0.26f, 0.2f, 0.43f, 0.8f, Color::white(), 0.04f, 0.04f);
    p.rect(0.57f, 0.2f, 0.74f, 0.8f, Color::white(), 0.04f, 0.04f);
  });
}

ui::SpriteRef playSign() {
  return make("play", {64, 64}, [](const Pen& p) {
    p.shape({{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}, Color::white(), 0.05f);
  });
}

ui::SpriteRef fuelPump() {
  return make("fuel_pump", {64, 64}, [](const Pen& p) {
    p.rect(0.2f, 0.1f, 0.62f, 0.86f, Color::white(), 0.06f, 0.05f);
    p.rect(0.27f, 0.55f, 0.55f, 0.78f, Color::rgb8(60, 60, 70), 0.03f, 0);
    p.rect(0.14f, 0.06f, 0.68f, 0.16f, Color::white(), 0.02f, 0.04f);
    p.rect(0.62f, 0.58f, 0.8f, 0.66f, Color::white(), 0.02f, 0.03f);
    p.rect(0.74f, 0.25f, 0.82f, 0.66f, Color::white(), 0.03f, 0.03f);
  });
}

ui::SpriteRef shell() {
  return make("shell", {64, 64}, [](const Pen& p) {
    p.rect(0.36f, 0.08f, 0.64f, 0.56f, Color::rgb8(214, 160, 60), 0.03f, 0.045f);
    p.rect(0.33f, 0.06f, 0.67f, 0.14f, Color::rgb8(180, 128, 44), 0.02f, 0.03f);
    p.shape({{0.36f, 0.56f}, {0.64f, 0.56f}, {0.64f, 0.7f}, {0.5f, 0.94f}, {0.36f, 0.7f}}, Color::rgb8(170, 176, 186),
            0.045f);
  });
}

namespace {
void drawFlag(const Pen& p, bool checkered, Color cloth) {
  p.rect(0.18f, 0.04f, 0.26f, 0.96f, Color::rgb8(220, 220, 228), 0.03f, 0.04f);
  float u0 = 0.26f, u1 = 0.86f, v0 = 0.5f, v1 = 0.92f;
  p.rect(u0, v0, u1, v1, checkered ? Color::white() : cloth, 0, 0.04f);
  // A plain flag ends here. For a checkered one `cloth` is not used, which is why checkeredFlag
  // passes an empty colour.
  if (!checkered) return;
  const int cols = 5, rows = 3;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x)
      if ((x + y) % 2 == 0) {
        // The white cloth already supplies the light squares, so only the dark ones are drawn:
        // cells 0.12 wide and 0.14 high, 8 of the 15, with all four corners dark.
        float a = u0 + (u1 - u0) * x / cols, b = v0 + (v1 - v0) * y / rows;
        p.rect(a, b, a + (u1 - u0) / cols, b + (v1 - v0) / rows, kInk, 0, 0);
      }
}
}  // namespace

ui::SpriteRef checkeredFlag() {
  return make("finish_flag", {64, 64}, [](const Pen& p) { drawFlag(p, true, {}); });
}

ui::SpriteRef startFlag() {
  return make("start_flag", {64, 64}, [](const Pen& p) { drawFlag(p, false, Color::rgb8(92, 200, 72)); });
}

ui::SpriteRef skull() {
  return make("skull", {64, 64}, [](const Pen& p) {
    Color bone = Color::rgb8(236, 230, 214);
    p.rect(0.34f, 0.12f, 0.66f, 0.4f, bone, 0.05f, 0.045f);
    p.circle(0.5f, 0.56f, 0.32f, bone, 0.045f);
    // Drawn without an edge to hide the part of the round head's outline that crosses the jaw;
    // otherwise a dark line would part the two.
    p.rect(0.36f, 0.2f, 0.64f, 0.4f, bone, 0.04f, 0);
    p.circle(0.38f, 0.52f, 0.09f, kInk, 0);
    p.circle(0.62f, 0.52f, 0.09f, kInk, 0);
    p.shape({{0.5f, 0.42f}, {0.45f, 0.33f}, {0.55f, 0.33f}}, kInk, 0);
    // The teeth gaps come last, or the jaw pieces would cover them.
    for (int i = 0; i < 3; ++i) p.rect(0.4f + i * 0.08f, 0.14f, 0.43f + i * 0.08f, 0.24f, kInk, 0, 0);
  });
}

ui::SpriteRef speedMark() {
  return make("speed_mark", {64, 64}, [](const Pen& p) {
    p.arc(0.5f, 0.38f, 0.3f, 0.42f, 0, 180, kInk);
    // The coloured bands stop 2 degrees short of the ink at both ends, which leaves a rim there.
    // White covers the left two thirds of the dial and red the right third, from 2 to 60 degrees.
    p.arc(0.5f, 0.38f, 0.32f, 0.4f, 60, 178, Color::white());
    p.arc(0.5f, 0.38f, 0.32f, 0.4f, 2, 60, Color::rgb8(232, 62, 48));
    p.shape({{0.46f, 0.36f}, {0.54f, 0.4f}, {0.78f, 0.66f}}, Color::rgb8(255, 190, 40), 0.03f);
    // The hub goes on after the needle so that it covers the needle's broad end.
    p.circle(0.5f, 0.38f, 0.07f, Color::white(), 0.03f);
  });
}

ui::SpriteRef carMarker() {
  return make("car_marker", {48, 48}, [](const Pen& p) {
    // The tip is at the bottom centre, where v is nearly 0, so whoever places the sprite should
    // align its lower edge with the spot it marks.
    p.shape({{0.5f, 0.02f}, {0.82f, 0.5f}, {0.82f, 0.86f}, {0.18f, 0.86f}, {0.18f, 0.5f}}, Color::rgb8(255, 190, 40),
            0.06f);
    p.circle(0.5f, 0.6f, 0.16f, Color::white(), 0);
  });
}

ui::SpriteRef ghostMarker() {
  return make("best_marker", {48, 48}, [](const Pen& p) {
    // The body is translucent and lies over a full ink copy, not just a rim, so the ink shows
    // through and the marker looks darker than plain white.
    p.shape({{0.5f, 0.02f}, {0.8f, 0.5f}, {0.8f, 0.84f}, {0.2f, 0.84f}, {0.2f, 0.5f}}, Color::rgb8(255, 255, 255, 150),
            0.05f);
    p.circle(0.5f, 0.58f, 0.14f, Color::rgb8(64, 150, 235), 0);
  });
}

ui::SpriteRef restartArrow() {
  return make("restart", {64, 64}, [](const Pen& p) {
    p.arc(0.5f, 0.5f, 0.2f, 0.38f, 40, 320, kInk);
    p.arc(0.5f, 0.5f, 0.23f, 0.35f, 45, 315, Color::white());
    // The head sits on the arc's 45-degree end, at the middle radius 0.29 between 0.23 and 0.35;
    // its corners are offsets from that point. If the arc's radii or start change, these numbers
    // must follow.
    float t = 45 * kDeg2Rad;
    Vec2 m{0.5f + 0.29f * std::cos(t), 0.5f + 0.29f * std::sin(t)};
    p.shape({{m.x - 0.2f, m.y + 0.06f}, {m.x + 0.13f, m.y + 0.12f}, {m.x + 0.05f, m.y - 0.2f}}, Color::white(), 0.04f);
  });
}

ui::SpriteRef garage() {
  return make("garage", {64, 64}, [](const Pen& p) {
    p.shape({{0.08f, 0.56f}, {0.5f, 0.92f}, {0.92f, 0.56f}}, Color::white(), 0.04f);
    p.rect(0.16f, 0.1f, 0.84f, 0.58f, Color::white(), 0.02f, 0.04f);
    p.rect(0.3f, 0.1f, 0.7f, 0.44f, Color::rgb8(60, 60, 72), 0.02f, 0);
    // The slats start at 0.16, 0.26 and 0.36, and the last ends at 0.39, inside the door's top at
    // 0.44.
    for (int i = 0; i < 3; ++i) p.rect(0.3f, 0.16f + i * 0.1f, 0.7f, 0.19f + i * 0.1f, Color::rgb8(120, 120, 134), 0, 0);
  });
}

ui::SpriteRef trophy() {
  return make("trophy", {64, 64}, [](const Pen& p) {
    Color gold = Color::rgb8(255, 196, 40);
    // The ring is drawn before the cup, which covers its middle; what sticks out at the sides
    // reads as the handles.
    p.arc(0.5f, 0.66f, 0.2f, 0.3f, -90, 270, kInk);
    p.arc(0.5f, 0.66f, 0.22f, 0.28f, -80, 260, gold);
    p.shape({{0.26f, 0.9f}, {0.74f, 0.9f}, {0.66f, 0.5f}, {0.5f, 0.4f}, {0.34f, 0.5f}}, gold, 0.045f);
    p.rect(0.45f, 0.22f, 0.55f, 0.42f, gold, 0, 0.04f);
    p.rect(0.3f, 0.08f, 0.7f, 0.22f, Color::rgb8(150, 90, 40), 0.02f, 0.04f);
  });
}

namespace {
void drawStar(const Pen& p, Color col) {
  Vec2 outer[5], inner[5];
  for (int i = 0; i < 5; ++i) {
    // Tips are 72 degrees apart, the first pointing straight up, and each inner corner lies 36
    // degrees past its tip.
    float a = (90 + i * 72) * kDeg2Rad, b = (90 + 36 + i * 72) * kDeg2Rad;
    outer[i] = {0.5f + 0.46f * std::cos(a), 0.48f + 0.46f * std::sin(a)};
    inner[i] = {0.5f + 0.19f * std::cos(b), 0.48f + 0.19f * std::sin(b)};
  }
  // A star is not convex, so each tip is its own triangle between the inner corners on either
  // side. For i = 0 the index (i + 4) % 5 wraps round to corner 4, at 54 degrees, opposite corner
  // 0 at 126.
  for (int i = 0; i < 5; ++i) p.shape({inner[(i + 4) % 5], outer[i], inner[i]}, col, 0.045f);
  // The pentagon fills the middle and has no edge, so it also covers the ink that the tips'
  // outlines left inside the star.
  p.poly({inner[0], inner[1], inner[2], inner[3], inner[4]}, col);
}
}  // namespace

ui::SpriteRef star() {
  return make("star", {64, 64}, [](const Pen& p) { drawStar(p, Color::rgb8(255, 204, 40)); });
}

ui::SpriteRef coin() {
  return make("coin", {64, 64}, [](const Pen& p) {
    p.circle(0.5f, 0.5f, 0.42f, Color::rgb8(255, 196, 40), 0.05f);
    p.circle(0.5f, 0.5f, 0.3f, Color::rgb8(232, 160, 24), 0);
    p.rect(0.44f, 0.3f, 0.56f, 0.7f, Color::rgb8(255, 226, 120), 0.03f, 0);
  });
}

ui::SpriteRef downArrow() {
  return make("down_arrow", {64, 64}, [](const Pen& p) {
    p.rect(0.38f, 0.42f, 0.62f, 0.95f, Color::white(), 0.04f, 0.05f);
    p.shape({{0.12f, 0.46f}, {0.88f, 0.46f}, {0.5f, 0.04f}}, Color::white(), 0.06f);
    // The shaft is drawn again, a little narrower and without an edge, to hide the head's outline
    // where it crosses the shaft.
    p.rect(0.4f, 0.4f, 0.6f, 0.93f, Color::white(), 0.03f, 0);
  });
}

ui::SpriteRef carPicture(int index) {
  struct Look {
    Color body;
    float roof;    // cabin height
    float length;  // body length
    bool tracks;   // the last car runs on tracks
  };
  // The shapes vary by car; the body takes the car's own paint, so a place in the race standings,
  // a race on the map or an unlocked car shows the colour the player sees on the road.
  static const Look looks[9] = {
      {{}, 0.16f, 0.7f, false},  {{}, 0.18f, 0.74f, false}, {{}, 0.2f, 0.78f, false},
      {{}, 0.14f, 0.76f, false}, {{}, 0.22f, 0.8f, false},  {{}, 0.12f, 0.82f, false},
      {{}, 0.24f, 0.84f, false}, {{}, 0.18f, 0.86f, false}, {{}, 0.16f, 0.88f, true},
  };
  // An index out of range shows the first or last car instead of reading past the table.
  const int i = std::clamp(index, 0, 8);
  Look l = looks[i];
  const auto& designs = carDesigns();
  // The table leaves the body colours empty, and the paint is filled into the local copy here. If
  // there are fewer designs than shapes, the remaining cars turn grey.
  l.body = i < static_cast<int>(designs.size()) ? designs[static_cast<size_t>(i)].paint : Color::rgb8(150, 150, 150);
  return make("car_picture", {240, 140}, [l](const Pen& p) {
      // The body is centred: a length of 0.7 runs from 0.15 to 0.85. The cabin is placed in
      // fractions of that length, so it keeps its proportions on longer cars.
      float u0 = 0.5f - l.length * 0.5f, u1 = 0.5f + l.length * 0.5f;
      p.shape({{u0 + 0.2f * l.length, 0.5f}, {u0 + 0.32f * l.length, 0.5f + l.roof}, {u1 - 0.3f * l.length, 0.5f + l.roof},
               {u1 - 0.18f * l.length, 0.5f}},
              Color::rgb8(170, 220, 240), 0.03f);
      // The body reaches up to 0.52 and is drawn after the cabin, whose base is at 0.5, so the
      // joint is hidden.
      p.rect(u0, 0.3f, u1, 0.52f, l.body, 0.06f, 0.035f);
      p.rect(u0 + 0.04f, 0.44f, u1 - 0.04f, 0.48f, Color::rgb8(255, 255, 255, 90), 0.02f, 0);
      if (l.tracks) {
        p.rect(u0 + 0.02f, 0.12f, u1 - 0.02f, 0.32f, Color::rgb8(50, 50, 56), 0.1f, 0.035f);
        // Four rollers spread evenly, the outer two 0.12 in from the ends: a length of 0.88 puts
        // them at about 0.18, 0.39, 0.61 and 0.82.
        for (int k = 0; k < 4; ++k) p.circle(u0 + 0.12f + k * (l.length - 0.24f) / 3, 0.22f, 0.07f, Color::rgb8(120, 120, 130), 0.02f);
      } else {
        // The wheels sit 18% of the length in from each end, at about 0.28 and 0.72 for the
        // shortest car.
        for (float u : {u0 + 0.18f * l.length, u1 - 0.18f * l.length}) {
          p.circle(u, 0.28f, 0.12f, Color::rgb8(40, 40, 46), 0.035f);
          p.circle(u, 0.28f, 0.055f, Color::rgb8(190, 190, 200), 0);
        }
      }
  });
}

ui::SpriteRef onPlate(ui::SpriteRef icon, Color plate) {
  auto s = std::make_shared<ui::Sprite>();
  s->name = icon ? icon->name + "_plate" : "plate";
  s->size = icon ? icon->size : Vec2{150, 150};
  s->flat = !icon || icon->flat;
  s->draw = [icon, plate](ui::Painter& painter, const Rect& screen, Color tint) {
    Pen p(painter, screen, tint);
    p.circle(0.5f, 0.5f, 0.48f, Color::rgb8(255, 255, 255, 60), 0);
    p.circle(0.5f, 0.5f, 0.455f, plate, 0);
    // An empty icon is allowed and leaves just the plate, which has its own name and size above.
    if (!icon || !icon->draw) return;
    // The inset comes from the width and applies to all four sides: a 150-pixel square leaves 24
    // pixels around the icon and 102 for the icon itself.
    float k = 0.16f * screen.width;
    icon->draw(painter, {screen.x + k, screen.y + k, screen.width - 2 * k, screen.height - 2 * k}, tint);
  };
  return s;
}

ui::SpriteRef vignette() {
  auto v = std::make_shared<ui::Sprite>();
  v->name = "vignette";
  v->size = {1280, 720};
  v->draw = [](ui::Painter& painter, const Rect& screen, Color tint) {
    // Darkened edges fading towards the middle: frames from the border inwards, each fainter.
    const int bands = 12;
    // Each band is 1.8% of the shorter side. At a height of 720 that is about 13 pixels, so the
    // twelve bands reach some 156 pixels inwards and the middle stays untouched.
    float step = std::min(screen.width, screen.height) * 0.018f;
    for (int i = 0; i < bands; ++i) {
      float k = static_cast<float>(i) / bands;
      float in = step * static_cast<float>(i);
      Color c = tint;
      // The opacity falls with the square of the distance from the border: 0.6 of the tint's alpha
      // in the outermost band, 0.15 in the seventh and almost nothing in the last. The colour
      // itself comes entirely from the tint.
      c.a *= 0.6f * (1 - k) * (1 - k);
      Rect o{screen.x + in, screen.y + in, screen.width - 2 * in, screen.height - 2 * in};
      auto quad = [&](float x, float y, float w, float h) { painter.polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c); };
      quad(o.x, o.y, o.width, step);
      quad(o.x, o.yMax() - step, o.width, step);
      // The side strips leave out the height of the top and bottom ones. If they overlapped, the
      // translucent corners would be painted twice and stand out darker.
      quad(o.x, o.y + step, step, o.height - 2 * step);
      quad(o.xMax() - step, o.y + step, step, o.height - 2 * step);
    }
  };
  return v;
}

ui::SpriteRef padlock() {
  return make("padlock", {120, 120}, [](const Pen& p) {
    Color steel = Color::rgb8(176, 182, 196);
    p.arc(0.5f, 0.58f, 0.16f, 0.25f, 0, 180, kInk);
    p.arc(0.5f, 0.58f, 0.18f, 0.23f, 0, 180, steel);
    p.rect(0.25f, 0.53f, 0.32f, 0.6f, steel, 0, 0.03f);
    p.rect(0.68f, 0.53f, 0.75f, 0.6f, steel, 0, 0.03f);
    // The body comes after the shackle and its two legs, so it covers their lower ends and they
    // seem to go into it.
    p.rect(0.18f, 0.08f, 0.82f, 0.56f, Color::rgb8(255, 190, 40), 0.06f, 0.04f);
    p.circle(0.5f, 0.36f, 0.07f, kInk, 0);
    p.rect(0.47f, 0.16f, 0.53f, 0.34f, kInk, 0.01f, 0);
  });
}

ui::SpriteRef engineBlock() {
  return make("engine_block", {150, 150}, [](const Pen& p) {
    Color metal = Color::rgb8(150, 156, 168);
    p.rect(0.2f, 0.2f, 0.8f, 0.62f, metal, 0.05f, 0.04f);
    // The cylinders start at 0.26, 0.43 and 0.6, each 0.12 wide, so they stay within the block's
    // sides at 0.2 and 0.8.
    for (int i = 0; i < 3; ++i) p.rect(0.26f + i * 0.17f, 0.62f, 0.38f + i * 0.17f, 0.8f, metal, 0.02f, 0.035f);
    p.rect(0.22f, 0.8f, 0.78f, 0.88f, Color::rgb8(232, 62, 48), 0.02f, 0.035f);
    p.rect(0.06f, 0.34f, 0.2f, 0.48f, Color::rgb8(92, 98, 112), 0.02f, 0.03f);
    p.rect(0.8f, 0.3f, 0.94f, 0.52f, Color::rgb8(92, 98, 112), 0.02f, 0.03f);
    p.circle(0.5f, 0.41f, 0.1f, Color::rgb8(92, 98, 112), 0.03f);
  });
}

ui::SpriteRef pageDot(bool selected) {
  // The selected dot is larger as well as brighter: 0.48 with its edge, against 0.36 for the
  // others.
  if (selected)
    return make("page_dot_on", {24, 24}, [](const Pen& p) { p.circle(0.5f, 0.5f, 0.4f, Color::rgb8(255, 190, 40), 0.08f); });
  return make("page_dot_off", {24, 24}, [](const Pen& p) { p.circle(0.5f, 0.5f, 0.3f, Color::rgb8(120, 110, 140), 0.06f); });
}

}  // namespace um::hud
