/*
 * Draws the wheel pictures as vector meshes and hands them out by upgrade level. wheel() clamps
 * the level and indexes a static table that build() fills once, on the first call. build() lays
 * shapes from back to front: tyre() first, then a rim disc, spokes or a star, and the hub last.
 * Since later shapes cover earlier ones, the order of calls within a case is part of the picture.
 */
#include "content/art/WheelArt.h"

#include "content/art/ArtKit.h"

namespace um::art {
namespace {

using namespace palette;

// The overall radius stays near 0.5 with or without knobs, as the body shrinks by knobH to make
// room for them. A smooth tyre should pass knobH 0, because the light ring below is placed from
// knobH in both cases.
void tyre(MeshBuilder& mb, float rimR, int knobs, float knobH) {
  if (knobs > 0) {
    const float core = 0.5f - knobH;
    for (int i = 0; i < knobs; ++i) {  // tread blocks, their feet hidden under the tyre's body
      // Half the angle of one block: 55% of its share of the circle. With 14 knobs the pitch is
      // about 25.7 degrees and a block spans about 14.1, leaving gaps between them.
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(knobs), w = kPi / static_cast<float>(knobs) * 0.55f;
      Vec2 d0{std::cos(a - w), std::sin(a - w)}, d1{std::cos(a + w), std::sin(a + w)};
      Vec2 e0{std::cos(a - w * 0.8f), std::sin(a - w * 0.8f)}, e1{std::cos(a + w * 0.8f), std::sin(a + w * 0.8f)};
      outlined(mb, {d0 * (core - 0.04f), e0 * 0.485f, e1 * 0.485f, d1 * (core - 0.04f)}, rubber, 0.045f);
    }
    outlinedCircle(mb, {0, 0}, core, rubber, 0.05f);
  } else {
    outlinedCircle(mb, {0, 0}, 0.5f, rubber, 0.06f);
  }
  mb.ring({0, 0}, 0.5f - knobH - 0.07f, 0.03f, rubberLight, 32);
  outlinedCircle(mb, {0, 0}, rimR, metalDark, 0.04f);
}

void spokes(MeshBuilder& mb, float r, int n, float width, Color c) {
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    Vec2 d{std::cos(a), std::sin(a)};
    // Starts at 0.06 from the centre, so the hub must be drawn afterwards with a larger radius to
    // hide the inner ends; both callers use 0.08.
    mb.stroke({d * 0.06f, d * r}, width, c, false);
  }
}

SpritePtr build(int level) {
  MeshBuilder mb;
  switch (level) {
    case 0: {  // plain steel, four bolts
      tyre(mb, 0.27f, 0, 0);
      mb.circle({0, 0}, 0.23f, metal, 24);
      for (int i = 0; i < 4; ++i) {
        float a = kPi / 2 * static_cast<float>(i);
        mb.circle(Vec2{std::cos(a), std::sin(a)} * 0.12f, 0.035f, metalDark, 8);
      }
      outlinedCircle(mb, {0, 0}, 0.06f, metalDark, 0.03f);
      break;
    }
    case 1: {  // five spokes
      tyre(mb, 0.29f, 0, 0);
      mb.circle({0, 0}, 0.26f, metalDark, 24);
      spokes(mb, 0.26f, 5, 0.09f, metal);
      outlinedCircle(mb, {0, 0}, 0.08f, metal, 0.03f);
      break;
    }
    case 2: {  // chrome, many thin spokes
      tyre(mb, 0.31f, 0, 0);
      mb.circle({0, 0}, 0.28f, Color::rgb8(60, 64, 74), 28);
      spokes(mb, 0.28f, 10, 0.04f, chrome);
      // Drawn after the spokes to cover their outer ends, which stop at the same radius.
      mb.ring({0, 0}, 0.28f, 0.04f, chrome, 28);
      outlinedCircle(mb, {0, 0}, 0.08f, chrome, 0.03f);
      shine(mb, {-0.1f, 0.12f}, {0.08f, 0.04f}, 0.45f);
      break;
    }
    case 3: {  // off-road tread, red rim
      tyre(mb, 0.27f, 14, 0.07f);
      mb.circle({0, 0}, 0.24f, uiRed, 24);
      for (int i = 0; i < 6; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / 6;
        mb.circle(Vec2{std::cos(a), std::sin(a)} * 0.15f, 0.04f, shade(uiRed, -0.4f), 8);
      }
      outlinedCircle(mb, {0, 0}, 0.07f, metal, 0.03f);
      break;
    }
    case 4: {  // gold star
      tyre(mb, 0.3f, 16, 0.05f);
      mb.circle({0, 0}, 0.27f, Color::rgb8(70, 50, 20), 28);
      mb.polygon(starPoints({0, 0}, 0.27f, 0.11f, 5), gold);
      mb.stroke(starPoints({0, 0}, 0.27f, 0.11f, 5), 0.03f, ink, true);
      outlinedCircle(mb, {0, 0}, 0.07f, shade(gold, 0.4f), 0.03f);
      shine(mb, {-0.1f, 0.13f}, {0.07f, 0.035f}, 0.5f);
      break;
    }
    default: {  // monster: big knobs, spiked hub
      tyre(mb, 0.28f, 10, 0.1f);
      mb.circle({0, 0}, 0.25f, metalDark, 24);
      mb.polygon(starPoints({0, 0}, 0.25f, 0.13f, 8, 0), chrome);
      mb.stroke(starPoints({0, 0}, 0.25f, 0.13f, 8, 0), 0.025f, ink, true);
      outlinedCircle(mb, {0, 0}, 0.09f, uiRed, 0.03f);
      mb.polygon(starPoints({0, 0}, 0.06f, 0.03f, 4), white);
      break;
    }
  }
  return mb.build("wheel " + std::to_string(level));
}

}  // namespace

SpritePtr wheel(int level) {
  // The list has to hold kWheelLevels entries. Raising the constant alone would leave the added
  // levels with default-constructed pointers.
  static const SpritePtr wheels[kWheelLevels] = {build(0), build(1), build(2), build(3), build(4), build(5)};
  return wheels[std::clamp(level, 0, kWheelLevels - 1)];
}

}  // namespace um::art
