/*
 * Builds the four looks of the ground, once, as shared profiles. Small helpers draw the
 * decorations, and make() joins them with colours and spacings: one sprite is scattered inside the
 * fill and another set along the edge. A style is chosen by its place in the list.
 */
#include "content/art/GroundStyles.h"

#include "content/art/ArtKit.h"

namespace um::art {
namespace {

using namespace palette;

// The salt and the three numbers after it drive position and size, so the same salt gives the same
// picture. Keep salts at least 4 apart, as 3, 9, 15 and 21 are, or two pictures will share values.
SpritePtr pebbles(Color a, Color b, int salt) {
  MeshBuilder mb;
  for (int i = 0; i < 3; ++i) {
    Vec2 c{(noise1(i, salt) - 0.5f) * 1.4f, (noise1(i, salt + 1) - 0.5f) * 1.0f};
    Vec2 r{0.16f + 0.14f * noise1(i, salt + 2), 0.1f + 0.08f * noise1(i, salt + 3)};
    mb.polygon(MeshBuilder::ellipsePoints(c, r, 10), i % 2 ? a : b);
    mb.polygon(MeshBuilder::ellipsePoints(c + Vec2{-r.x * 0.25f, r.y * 0.3f}, r * 0.45f, 8), withAlpha(white, 0.18f));
  }
  return mb.build("pebbles");
}

SpritePtr tuft(Color c, Color tip) {
  MeshBuilder mb;
  mb.triangle({-0.22f, 0}, {-0.1f, 0}, {-0.3f, 0.42f}, c);
  mb.triangle({-0.08f, 0}, {0.08f, 0}, {0.02f, 0.55f}, tip);
  mb.triangle({0.1f, 0}, {0.22f, 0}, {0.32f, 0.38f}, c);
  return mb.build("tuft");
}

SpritePtr flowerTuft(Color grassC, Color petal) {
  MeshBuilder mb;
  mb.append(*tuft(grassC, shade(grassC, 0.2f)));
  mb.stroke({{0.05f, 0}, {0.1f, 0.6f}}, 0.04f, shade(grassC, -0.2f), false);
  for (int i = 0; i < 5; ++i) {
    // Five petals 72 degrees apart around the top of the stem; the yellow middle is painted last,
    // over their inner ends.
    float a = static_cast<float>(i) * 2 * kPi / 5;
    mb.circle(Vec2{0.1f, 0.64f} + Vec2{std::cos(a), std::sin(a)} * 0.07f, 0.06f, petal, 8);
  }
  mb.circle({0.1f, 0.64f}, 0.05f, warning, 8);
  return mb.build("flower");
}

SpritePtr bones() {
  MeshBuilder mb;
  auto bone = [&](Vec2 a, Vec2 b) {
    mb.polygon(capsulePoints(a, b, 0.05f, 4), Color::rgb8(226, 214, 188));
    for (Vec2 e : {a, b}) {
      // The direction along the bone; turned by 90 degrees it places two knobs side by side at
      // each end. The two ends must differ, or there is no direction.
      Vec2 n = (b - a).normalized();
      Vec2 side{-n.y, n.x};
      mb.circle(e + side * 0.05f, 0.06f, Color::rgb8(226, 214, 188), 8).circle(e - side * 0.05f, 0.06f, Color::rgb8(226, 214, 188), 8);
    }
  };
  bone({-0.4f, -0.1f}, {0.2f, 0.15f});
  bone({0.1f, -0.2f}, {0.5f, -0.05f});
  return mb.build("bones");
}

SpritePtr skullTuft() {
  MeshBuilder mb;
  mb.append(*tuft(graveGrass, shade(graveGrass, -0.2f)));
  Color bone = Color::rgb8(226, 214, 188);
  mb.circle({0.25f, 0.14f}, 0.14f, bone, 12).rect({0.17f, 0}, {0.33f, 0.1f}, bone);
  mb.circle({0.2f, 0.15f}, 0.04f, ink, 6).circle({0.3f, 0.15f}, 0.04f, ink, 6);
  return mb.build("skull tuft");
}

// Two overlapping white discs that form a lump of snow for the edge of the rocky style.
SpritePtr icicles() {
  MeshBuilder mb;
  mb.circle({0, 0.05f}, 0.2f, white, 10).circle({0.22f, 0.02f}, 0.14f, white, 10);
  return mb.build("snow lump");
}

// The parameters are what differs between styles. Outlines, the minimum depth for decorations and
// the edge's outside part are fixed here, so changing one changes all the styles.
ShapeProfilePtr make(Color fill, Color fillShade, float shadeDepth, SpritePtr inside, float insideSpacing, Color edgeOut,
                     Color edgeIn, float width, SpritePtr along, float alongSpacing) {
  auto p = std::make_shared<SplineShapeProfile>();
  p->fill.color = fill;
  p->fill.shadeColor = fillShade;
  p->fill.shadeDepth = shadeDepth;
  p->fill.decoration = std::move(inside);
  p->fill.decorationSpacing = insideSpacing;
  p->fill.decorationMinDepth = 1.2f;
  p->fill.outlineColor = ink;
  p->fill.outlineWidth = 0.12f;
  p->edge.width = width;
  p->edge.outside = 0.4f;
  p->edge.color = edgeOut;
  p->edge.innerColor = edgeIn;
  p->edge.outlineColor = ink;
  p->edge.outlineWidth = 0.1f;
  p->edge.decoration = std::move(along);
  p->edge.decorationSpacing = alongSpacing;
  return p;
}

}  // namespace

const std::vector<ShapeProfilePtr>& groundStyles() {
  // The position here is the style's index, so new styles belong at the end.
  static const std::vector<ShapeProfilePtr> styles{
      make(dirt, Color::rgb8(150, 100, 60), 1.6f, pebbles(dirtDark, Color::rgb8(150, 110, 76), 3), 3.2f, grass, grassDark, 0.7f,
           flowerTuft(grass, Color::rgb8(255, 120, 160)), 3.5f),
      make(sandDark, sand, 1.8f, pebbles(Color::rgb8(170, 116, 60), Color::rgb8(214, 160, 90), 9), 3.6f, Color::rgb8(250, 214, 140), sand,
           0.55f, pebbles(Color::rgb8(196, 140, 80), sandDark, 15), 5),
      make(graveEarth, Color::rgb8(96, 82, 90), 1.4f, bones(), 4, graveGrass, Color::rgb8(84, 96, 60), 0.6f, skullTuft(), 6),
      make(rockDark, rock, 1.5f, pebbles(Color::rgb8(70, 68, 80), Color::rgb8(116, 114, 128), 21), 3, snow, ice, 0.8f, icicles(), 4.5f),
  };
  return styles;
}

const ShapeProfilePtr& groundStyle(int index) {
  const auto& s = groundStyles();
  // Out-of-range values take the nearest style: -1 gives the first and 9 the last.
  return s[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.size()) - 1))];
}

}  // namespace um::art
