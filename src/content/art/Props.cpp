/*
 * Builds the track pieces as vector meshes, painted back to front. Each function builds its art on
 * the first call, keeps it in a static and hands out the same sprite from then on. The two flags
 * share the pole and the waving cloth outline. The crate, the TNT box and the barrel stroke their
 * outline a second time at the end, because details drawn in between cover its inner half.
 */
#include "content/art/Props.h"

#include "content/art/ArtKit.h"

namespace um::art {
namespace {

using namespace palette;

// The foot stands at y = 0 and the shaft ends at h; the knob adds 0.2 above that, not counting its
// outline.
void pole(MeshBuilder& mb, float h) {
  mb.polygon(MeshBuilder::ellipsePoints({0, 0}, {0.35f, 0.12f}, 14), shadow);
  outlinedRoundRect(mb, {-0.07f, 0}, {0.07f, h}, 0.05f, metal, 0.05f);
  mb.rect({-0.03f, 0.05f}, {0.0f, h - 0.05f}, withAlpha(white, 0.45f));
  outlinedCircle(mb, {0, h + 0.08f}, 0.12f, gold, 0.05f);
}

// A waving cloth from the pole: top edge at y0, height hgt, width w.
std::vector<Vec2> cloth(float y0, float w, float hgt, float t0 = 0) {
  // Goes along the top edge from left to right and back along the bottom, giving 22 points in
  // order around the cloth, ready to fill or to stroke closed. Both edges use the same sine, so
  // the height stays hgt everywhere. x starts at 0.07, the right side of the pole, and t0 shifts
  // the wave.
  std::vector<Vec2> pts;
  const int n = 10;
  for (int i = 0; i <= n; ++i) {
    float x = 0.07f + w * static_cast<float>(i) / n;
    pts.push_back({x, y0 + 0.08f * std::sin(static_cast<float>(i) * 0.9f + t0)});
  }
  for (int i = n; i >= 0; --i) {
    float x = 0.07f + w * static_cast<float>(i) / n;
    pts.push_back({x, y0 - hgt + 0.08f * std::sin(static_cast<float>(i) * 0.9f + t0)});
  }
  return pts;
}

}  // namespace

SpritePtr startFlag() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    pole(mb, 3);
    auto c = cloth(2.9f, 1.3f, 0.85f);
    mb.polygon(c, uiGreen);
    // a white arrow pointing the way
    mb.polygon({{0.35f, 2.36f}, {0.85f, 2.36f}, {0.85f, 2.55f}, {1.2f, 2.47f - 0.0f}, {0.85f, 2.2f}, {0.85f, 2.38f - 0.2f}, {0.35f, 2.18f}},
               white);
    // Stroked after the fill and the arrow, so the whole width of the outline stays visible.
    mb.stroke(c, 0.06f, ink, true);
    return mb.build("start flag");
  }();
  return s;
}

SpritePtr finishFlag() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    pole(mb, 3.5f);
    const float y0 = 3.4f, w = 1.6f, h = 1.0f;
    const int cols = 6, rows = 4;
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) {
        // Nine radians across the width is the same rate as cloth()'s ten steps of 0.9, so the
        // squares wave along with the outline. Neighbouring squares compute their shared edge from
        // the same x, which leaves no gaps between them.
        auto wave = [&](float fx) { return 0.08f * std::sin(fx * 9.0f); };
        float x0 = 0.07f + w * static_cast<float>(i) / cols, x1 = 0.07f + w * static_cast<float>(i + 1) / cols;
        float ya = y0 - h * static_cast<float>(j) / rows, yb = y0 - h * static_cast<float>(j + 1) / rows;
        // The parity of column plus row alternates the colours; the top left square is white.
        Color c = (i + j) % 2 ? ink : white;
        mb.quad({x0, yb + wave(x0 / w)}, {x1, yb + wave(x1 / w)}, {x1, ya + wave(x1 / w)}, {x0, ya + wave(x0 / w)}, c, c, c, c);
      }
    mb.stroke(cloth(y0, w, h, 0), 0.06f, ink, true);
    return mb.build("finish flag");
  }();
  return s;
}

SpritePtr crate() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    outlinedRoundRect(mb, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.06f, woodDark, 0.07f);
    // planks with gaps
    for (int i = 0; i < 3; ++i) {
      // Planks start at -0.4, -0.13 and 0.14. Each is 0.24 tall on a pitch of 0.27, so 0.03 of the
      // dark backing shows between them.
      float y0 = -0.4f + i * 0.27f;
      mb.rect({-0.4f, y0}, {0.4f, y0 + 0.24f}, i % 2 ? wood : woodLight);
      mb.rect({-0.4f, y0 + 0.2f}, {0.4f, y0 + 0.24f}, withAlpha(woodDark, 0.6f));
    }
    // cross brace
    mb.stroke({{-0.38f, -0.38f}, {0.38f, 0.38f}}, 0.16f, woodDark, false);
    // Narrower than the dark stroke beneath, which leaves an edge of 0.03 on both sides of the
    // brace.
    mb.stroke({{-0.36f, -0.36f}, {0.36f, 0.36f}}, 0.1f, wood, false);
    // frame
    for (auto [a, b] : {std::pair{Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.4f}}, std::pair{Vec2{-0.5f, 0.4f}, Vec2{0.5f, 0.5f}},
                        std::pair{Vec2{-0.5f, -0.5f}, Vec2{-0.4f, 0.5f}}, std::pair{Vec2{0.4f, -0.5f}, Vec2{0.5f, 0.5f}}})
      mb.rect(a, b, woodDark);
    // The nails come after the frame, which would cover them otherwise.
    for (Vec2 n : {Vec2{-0.45f, -0.45f}, Vec2{0.45f, -0.45f}, Vec2{-0.45f, 0.45f}, Vec2{0.45f, 0.45f}})
      mb.circle(n, 0.03f, metalDark, 6);
    // The frame reaches the crate's edge and hides the inner half of the first outline, so it is
    // drawn again.
    mb.stroke(MeshBuilder::roundedRectPoints({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.06f), 0.07f, ink, true);
    return mb.build("crate");
  }();
  return s;
}

SpritePtr tntBox() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    outlinedRoundRect(mb, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.07f, tntRed, 0.07f);
    mb.rect({-0.45f, 0.22f}, {0.45f, 0.45f}, tntDark);
    // hazard stripes along the bottom
    mb.rect({-0.45f, -0.45f}, {0.45f, -0.25f}, warning);
    for (int i = 0; i < 5; ++i) {
      float x = -0.45f + i * 0.2f;
      // Each stripe leans 0.1 to the right. The last starts at x = 0.35, where its top right
      // corner would land at 0.53; the clamp to 0.45 puts it on the top left corner, so that
      // stripe becomes a triangle inside the band.
      mb.polygon({{x, -0.45f}, {x + 0.08f, -0.45f}, {std::min(x + 0.18f, 0.45f), -0.25f}, {x + 0.1f, -0.25f}}, ink);
    }
    // T N T in blocky letters
    auto T = [&](float x) {
      mb.rect({x - 0.11f, 0.08f}, {x + 0.11f, 0.15f}, white);
      mb.rect({x - 0.035f, -0.17f}, {x + 0.035f, 0.1f}, white);
    };
    T(-0.27f);
    T(0.27f);
    // The N is two uprights joined by a slanted bar from the top left to the bottom right.
    mb.rect({-0.09f, -0.17f}, {-0.03f, 0.15f}, white);
    mb.rect({0.03f, -0.17f}, {0.09f, 0.15f}, white);
    mb.polygon({{-0.09f, 0.15f}, {-0.03f, 0.15f}, {0.09f, -0.17f}, {0.03f, -0.17f}}, white);
    shine(mb, {-0.28f, 0.34f}, {0.14f, 0.05f}, 0.3f);
    mb.stroke(MeshBuilder::roundedRectPoints({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.07f), 0.07f, ink, true);
    return mb.build("tnt");
  }();
  return s;
}

SpritePtr brick() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    outlinedRoundRect(mb, {-0.5f, -0.25f}, {0.5f, 0.25f}, 0.04f, palette::brick, 0.05f, mortar);
    mb.rect({-0.44f, 0.1f}, {0.44f, 0.19f}, shade(palette::brick, 0.15f));
    mb.rect({-0.44f, -0.19f}, {0.44f, -0.12f}, brickDark);
    // Four specks at a spacing of 0.2, nudged by noise; the different second arguments keep the
    // shifts in x and y apart.
    for (int i = 0; i < 4; ++i)
      mb.circle({-0.3f + i * 0.2f + 0.05f * noise1(i, 3), -0.02f + 0.08f * noise1(i, 4)}, 0.025f, brickDark, 6);
    return mb.build("brick");
  }();
  return s;
}

SpritePtr plank(int variant) {
  // The first call builds all three shapes, whichever variant is asked for.
  static const SpritePtr s[3] = {
      [] {
        MeshBuilder mb;
        outlined(mb, {{-0.4f, -0.09f}, {0.38f, -0.09f}, {0.42f, 0.0f}, {0.35f, 0.09f}, {-0.4f, 0.09f}}, wood, 0.05f);
        return mb.build("plank 0");
      }(),
      [] {
        MeshBuilder mb;
        outlined(mb, {{-0.3f, -0.08f}, {0.3f, -0.1f}, {0.2f, 0.02f}, {0.32f, 0.09f}, {-0.3f, 0.08f}}, woodLight, 0.05f);
        return mb.build("plank 1");
      }(),
      [] {
        MeshBuilder mb;
        outlined(mb, {{-0.2f, -0.2f}, {0.2f, -0.18f}, {0.05f, 0.2f}}, woodDark, 0.05f);
        return mb.build("plank 2");
      }(),
  };
  // Out of range variants take the nearest shape: -1 gives 0 and 7 gives 2.
  return s[std::clamp(variant, 0, 2)];
}

SpritePtr barrel() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    // Six points: the sides bulge from 0.36 at the ends to 0.4 at the middle.
    std::vector<Vec2> body{{-0.36f, -0.55f}, {0.36f, -0.55f}, {0.4f, 0}, {0.36f, 0.55f}, {-0.36f, 0.55f}, {-0.4f, 0}};
    outlined(mb, body, tntRed, 0.07f);
    // The bands stand out slightly past the bulging sides; the outline stroked at the end covers
    // their tips.
    mb.rect({-0.39f, 0.22f}, {0.39f, 0.3f}, tntDark).rect({-0.39f, -0.3f}, {0.39f, -0.22f}, tntDark);
    mb.polygon(starPoints({0, 0}, 0.18f, 0.08f, 3, 90), warning);
    shine(mb, {-0.22f, 0.1f}, {0.05f, 0.3f}, 0.3f);
    mb.stroke(body, 0.07f, ink, true);
    return mb.build("barrel");
  }();
  return s;
}

}  // namespace um::art
