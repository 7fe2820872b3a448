/*
 * Builds the interface icons in code, each as one vector mesh painted back to front, so a later
 * shape covers an earlier one and the order of calls is part of the drawing. Every public function
 * keeps its sprite in a function-local static: the first call builds the mesh, and later calls
 * return the same sprite. The round buttons start with badge() and put their symbol on top of it,
 * while the two tilt buttons share one builder that takes the direction.
 */
#include "content/art/Icons.h"

#include "content/art/ArtKit.h"

namespace um::art {
namespace {

using namespace palette;

// Outline width in units of the 1 x 1 icon box; small parts use a finer 0.03 instead.
constexpr float kLine = 0.05f;

// Must come first in an icon, since it fills nearly the whole box. The translucent disc is shifted
// right and down from the coloured one, so only a crescent of it shows as a shadow, and the pale
// ellipse in the upper half gives the gloss.
void badge(MeshBuilder& mb, Color c) {
  mb.circle({0.02f, -0.03f}, 0.48f, withAlpha(ink, 0.35f), 32);
  outlinedCircle(mb, {0, 0}, 0.46f, c, kLine);
  mb.polygon(MeshBuilder::ellipsePoints({0, 0.2f}, {0.32f, 0.18f}, 20), withAlpha(white, 0.18f));
}

// Draws both directions with the same steps; only the start angle and the sign of the sweep
// differ, which makes the two icons mirror images.
SpritePtr tilt(bool left) {
  MeshBuilder mb;
  badge(mb, uiBlue);
  // An arc around the centre ending in an arrow head.
  std::vector<Vec2> arc;
  const float r = 0.25f;
  for (int i = 0; i <= 16; ++i) {
    // The sweep is 200 degrees in 16 steps. Left runs from -40 up to 160 degrees, right from 220
    // down to 20; at i = 8 they stand at 60 and 120, mirrored about the vertical axis.
    float a = (left ? -40.0f : 220.0f) * kDeg2Rad + (left ? 1 : -1) * static_cast<float>(i) / 16 * 200 * kDeg2Rad;
    arc.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  Vec2 end = arc.back(), prev = arc[arc.size() - 2];
  // The last two arc points give the direction of travel d, and n is d turned a quarter turn to
  // the left. The head therefore follows the arc's end if the radius or sweep changes.
  Vec2 d = (end - prev).normalized(), n{-d.y, d.x};
  std::vector<Vec2> head{end + d * 0.2f, end + n * 0.17f, end - n * 0.17f};
  // Both dark strokes go down before any white, so no dark line cuts across the place where the
  // shaft meets the head. The shaft keeps a rim of (0.16 - 0.085) / 2 = 0.0375 on each side.
  mb.stroke(arc, 0.16f, ink, false);
  mb.stroke(head, 0.1f, ink, true);
  mb.stroke(arc, 0.085f, white, false);
  mb.polygon(head, white);
  return mb.build(left ? "tilt left" : "tilt right");
}

}  // namespace

SpritePtr iconGas() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    badge(mb, uiGreen);
    // A pedal leaning back: a metal plate with rubber grips, on its hinge.
    outlinedRoundRect(mb, {-0.2f, -0.36f}, {0.2f, -0.26f}, 0.04f, metalDark, kLine);
    auto plate = MeshBuilder::roundedRectPoints({-0.17f, -0.3f}, {0.17f, 0.3f}, 0.07f);
    // A shear: x moves by 0.22 of the height, so the top edge at 0.3 shifts 0.066 right and the
    // bottom edge as far left.
    for (Vec2& p : plate) p.x += p.y * 0.22f;  // lean
    outlined(mb, plate, metal, kLine);
    for (int i = 0; i < 4; ++i) {
      float y = -0.19f + static_cast<float>(i) * 0.125f;
      // The grips use the same 0.22 lean, taken at their lower edge, to stay centred on the plate.
      // The lowest, at y = -0.19, shifts about 0.042 to the left.
      mb.polygon(MeshBuilder::roundedRectPoints({-0.11f + y * 0.22f, y}, {0.11f + y * 0.22f, y + 0.07f}, 0.03f), rubber);
    }
    shine(mb, {-0.06f + 0.05f, 0.22f}, {0.07f, 0.03f}, 0.4f);
    return mb.build("gas");
  }();
  return s;
}

SpritePtr iconNitro() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    badge(mb, uiOrange);
    // flame behind the bottle
    mb.polygon({{-0.1f, -0.36f}, {0.1f, -0.36f}, {0.2f, -0.1f}, {0.05f, 0.05f}, {0, 0.25f}, {-0.12f, 0.02f}, {-0.2f, -0.14f}}, Color::rgb8(255, 220, 60));
    auto body = MeshBuilder::roundedRectPoints({-0.13f, -0.3f}, {0.13f, 0.18f}, 0.1f);
    outlined(mb, body, uiBlue, kLine);
    outlinedRoundRect(mb, {-0.06f, 0.16f}, {0.06f, 0.3f}, 0.02f, metal, kLine);
    mb.rect({-0.13f, -0.1f}, {0.13f, 0.0f}, white);
    // The red bolt stays inside the white label band, which spans y from -0.1 to 0.
    mb.polygon({{-0.04f, -0.09f}, {0.03f, -0.09f}, {0.0f, -0.04f}, {0.05f, -0.04f}, {-0.03f, -0.01f}, {0.0f, -0.06f}, {-0.05f, -0.06f}}, uiRed);
    shine(mb, {-0.06f, 0.08f}, {0.03f, 0.07f}, 0.4f);
    return mb.build("nitro");
  }();
  return s;
}

SpritePtr iconTiltLeft() {
  static const SpritePtr s = tilt(true);
  return s;
}

SpritePtr iconTiltRight() {
  static const SpritePtr s = tilt(false);
  return s;
}

SpritePtr iconPause() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    badge(mb, uiPanel);
    outlinedRoundRect(mb, {-0.17f, -0.2f}, {-0.05f, 0.2f}, 0.03f, white, kLine);
    outlinedRoundRect(mb, {0.05f, -0.2f}, {0.17f, 0.2f}, 0.03f, white, kLine);
    return mb.build("pause");
  }();
  return s;
}

SpritePtr iconFuel() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    std::vector<Vec2> can{{-0.3f, -0.42f}, {0.3f, -0.42f}, {0.3f, 0.26f}, {0.12f, 0.42f}, {-0.3f, 0.42f}};
    outlined(mb, can, uiRed, kLine);
    mb.stroke({{-0.18f, -0.25f}, {0.18f, 0.2f}}, 0.08f, shade(uiRed, -0.3f), false);
    mb.stroke({{0.18f, -0.25f}, {-0.18f, 0.2f}}, 0.08f, shade(uiRed, -0.3f), false);
    outlinedRoundRect(mb, {-0.22f, 0.3f}, {0.0f, 0.38f}, 0.03f, metal, 0.03f);
    outlinedRoundRect(mb, {0.16f, 0.34f}, {0.3f, 0.48f}, 0.02f, warning, 0.03f);
    shine(mb, {-0.18f, 0.0f}, {0.04f, 0.2f}, 0.3f);
    return mb.build("fuel");
  }();
  return s;
}

SpritePtr iconCoin() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    outlinedCircle(mb, {0, 0}, 0.45f, gold, kLine);
    mb.ring({0, 0}, 0.34f, 0.04f, shade(gold, -0.25f), 28);
    outlinedRoundRect(mb, {-0.07f, -0.22f}, {0.07f, 0.22f}, 0.03f, shade(gold, 0.35f), 0.03f);
    shine(mb, {-0.18f, 0.2f}, {0.1f, 0.05f}, 0.45f);
    return mb.build("coin");
  }();
  return s;
}

SpritePtr iconSkull() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    Color bone = Color::rgb8(236, 228, 206);
    outlined(mb, MeshBuilder::ellipsePoints({0, 0.06f}, {0.36f, 0.34f}, 24), bone, kLine);
    outlinedRoundRect(mb, {-0.18f, -0.4f}, {0.18f, -0.16f}, 0.05f, bone, kLine);
    mb.polygon(MeshBuilder::ellipsePoints({-0.14f, 0.04f}, {0.1f, 0.11f}, 12), ink);
    mb.polygon(MeshBuilder::ellipsePoints({0.14f, 0.04f}, {0.1f, 0.11f}, 12), ink);
    mb.triangle({-0.04f, -0.14f}, {0.04f, -0.14f}, {0, -0.05f}, ink);
    // Thin dark gaps, 0.015 wide and 0.08 apart, divide the jaw into teeth.
    for (int i = 0; i < 3; ++i) mb.rect({-0.1f + i * 0.08f, -0.38f}, {-0.085f + i * 0.08f, -0.22f}, ink);
    return mb.build("skull");
  }();
  return s;
}

SpritePtr iconLock() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    // The shackle: a thick arch above the body.
    std::vector<Vec2> arch;
    for (int i = 0; i <= 16; ++i) {
      float a = kPi * static_cast<float>(i) / 16;
      arch.push_back({std::cos(a) * 0.2f, 0.08f + std::sin(a) * 0.24f});
    }
    // The half circle runs from right to left, so the right leg goes in front of the first point
    // and the left leg after the last. Both end at -0.05, below the body's top edge at 0.08, and
    // the body drawn later hides the open ends.
    arch.insert(arch.begin(), {0.2f, -0.05f});
    arch.push_back({-0.2f, -0.05f});
    mb.stroke(arch, 0.16f, ink, false);
    mb.stroke(arch, 0.08f, metal, false);
    outlinedRoundRect(mb, {-0.34f, -0.44f}, {0.34f, 0.08f}, 0.07f, gold, kLine);
    shine(mb, {-0.1f, -0.02f}, {0.16f, 0.04f}, 0.4f);
    mb.circle({0, -0.14f}, 0.07f, ink, 16);
    mb.polygon({{-0.035f, -0.16f}, {0.035f, -0.16f}, {0.05f, -0.33f}, {-0.05f, -0.33f}}, ink);
    return mb.build("lock");
  }();
  return s;
}

SpritePtr iconChevron() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    std::vector<Vec2> head{{-0.3f, 0.42f}, {0.36f, 0}, {-0.3f, -0.42f}, {-0.3f, -0.16f}, {0.02f, 0}, {-0.3f, 0.16f}};
    // The arrow head is concave at (0.02, 0), so it is filled as two convex quads that meet along
    // y = 0. The outline follows the whole head, which leaves no dark line on that seam.
    mb.polygon({{-0.3f, 0.42f}, {0.36f, 0}, {0.02f, 0}, {-0.3f, 0.16f}}, white);
    mb.polygon({{0.36f, 0}, {-0.3f, -0.42f}, {-0.3f, -0.16f}, {0.02f, 0}}, white);
    mb.stroke(head, 0.05f, ink, true);
    return mb.build("chevron");
  }();
  return s;
}

}  // namespace um::art
