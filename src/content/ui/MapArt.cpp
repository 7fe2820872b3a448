/*
 * Draws a small landscape card for a level, in code and without image files. levelPicture picks
 * one of the colour sets by level number and copies it into the sprite's draw function, which
 * paints from back to front: sky, sun or moon, far hills, near hill, ground and road. Positions
 * are fractions of the target box, so the card fits any size, and the colours are multiplied by
 * the image's tint.
 */
#include "content/ui/MapArt.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Painter.h"

namespace um::mapart {

namespace {

struct Look {
  Color skyTop, skyLow, far, near, ground;
  bool night;
};

// By the background set each story level shows.
const Look kLooks[] = {
    {Color::rgb8(92, 170, 235), Color::rgb8(190, 225, 245), Color::rgb8(120, 180, 110), Color::rgb8(80, 160, 70),
     Color::rgb8(140, 96, 60), false},  // grass
    {Color::rgb8(70, 130, 190), Color::rgb8(170, 205, 225), Color::rgb8(70, 120, 80), Color::rgb8(44, 96, 52),
     Color::rgb8(96, 70, 50), false},  // dark grass
    {Color::rgb8(240, 170, 90), Color::rgb8(250, 220, 160), Color::rgb8(220, 170, 100), Color::rgb8(232, 196, 120),
     Color::rgb8(190, 140, 80), false},  // sand
    {Color::rgb8(150, 190, 230), Color::rgb8(225, 238, 250), Color::rgb8(200, 215, 235), Color::rgb8(240, 245, 250),
     Color::rgb8(160, 170, 190), false},  // snow
    {Color::rgb8(16, 20, 54), Color::rgb8(50, 50, 100), Color::rgb8(40, 60, 70), Color::rgb8(30, 70, 50),
     Color::rgb8(50, 40, 40), true},  // night
    {Color::rgb8(220, 120, 80), Color::rgb8(250, 190, 140), Color::rgb8(170, 80, 60), Color::rgb8(190, 96, 60),
     Color::rgb8(130, 60, 40), false},  // red earth
};
// Each entry is an index into kLooks, so it must stay below the number of looks there; levels may
// share one.
constexpr int kLookOfLevel[9] = {0, 1, 2, 3, 4, 5, 1, 2, 1};

// The upper half of an ellipse standing on y = base (screen pixels, y down), kept inside [left, right].
std::vector<Vec2> hill(float cx, float base, float rx, float ry, float left, float right) {
  std::vector<Vec2> pts;
  constexpr int kSegments = 24;
  for (int i = 0; i <= kSegments; ++i) {
    float a = kPi * static_cast<float>(i) / kSegments;
    // Only x is limited, so a hill that passes the card's side ends in an upright cut there. On a
    // 240-unit card the first hill would start at about -34 and is cut at the left limit.
    pts.push_back({std::clamp(cx + rx * std::cos(a), left, right), base - ry * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> disc(Vec2 c, float r) {
  std::vector<Vec2> pts;
  constexpr int kSegments = 24;
  // Stops before kSegments, because the last point would repeat the first; hill needs both of its
  // ends and includes it.
  for (int i = 0; i < kSegments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / kSegments;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

}  // namespace

ui::SpriteRef levelPicture(int level) {
  // Numbers outside 0 to 8 get the nearest level's look, while the sprite's name keeps the number
  // as it was passed.
  const Look l = kLooks[kLookOfLevel[std::clamp(level, 0, 8)]];
  auto s = std::make_shared<ui::Sprite>();
  s->name = "level_picture_" + std::to_string(level);
  s->size = {240, 150};
  s->flat = true;
  s->draw = [l](ui::Painter& p, const ui::Rect& box, Color tint) {
    const float w = box.width, h = box.height, radius = std::min(w, h) * 0.08f;
    p.roundedRect(box, radius, l.skyTop * tint, l.skyLow * tint);
    // Sun, or moon at night.
    p.polygon(disc({box.x + w * 0.78f, box.y + h * 0.24f}, h * 0.11f),
              (l.night ? Color::rgb8(235, 235, 210) : Color::rgb8(255, 225, 110)) * tint);
    // The ground starts 70% of the way down: at a height of 150, the horizon is at 105 and the
    // road runs from 117 to 124.5.
    const float horizon = box.y + h * 0.7f, left = box.x + radius * 0.3f, right = box.xMax() - radius * 0.3f;
    // Far and near hills standing on the horizon.
    p.polygon(hill(box.x + w * 0.22f, horizon, w * 0.36f, h * 0.4f, left, right), l.far * tint);
    p.polygon(hill(box.x + w * 0.8f, horizon, w * 0.34f, h * 0.3f, left, right), l.far * tint);
    p.polygon(hill(box.x + w * 0.48f, horizon, w * 0.32f, h * 0.2f, left, right), l.near * tint);
    // The ground's upper colour is that of the near hill, so the two merge without a visible line.
    p.roundedRect({box.x, horizon, w, box.yMax() - horizon}, radius, l.near * tint, l.ground * tint);
    // The road.
    p.fillRect({box.x, horizon + h * 0.08f, w, h * 0.05f}, Color::rgb8(60, 56, 64) * tint);
  };
  return s;
}

}  // namespace um::mapart
