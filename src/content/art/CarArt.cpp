/*
 * Draws the cars in code as side views facing +x, from the measurements in a CarDesign. The body
 * and window outlines are worked out first, the body sprite paints them with trim picked by shape,
 * and the portrait stacks driver, body, track and wheels into one picture. Later shapes cover
 * earlier ones, so the order of the calls hides the joints. Wheels and portraits are made once and
 * kept; the other sprite functions build anew at each call. The body goes by `shape` and the
 * portrait by `isTank`, so a tank design must set both.
 */
#include "content/art/CarArt.h"

#include <algorithm>
#include <map>

#include "platform/render/Affine2.h"
#include "platform/render/MeshBuilder.h"

namespace um {

namespace {
constexpr Color kInk = Color{0.09f, 0.08f, 0.1f, 1};
constexpr float kLine = 0.06f;

// `f` is a plain factor: below 1 darkens, above 1 brightens, as the 1.1 and 1.2 used on trim do.
// Nothing is clamped here, and alpha is kept.
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color tintTo(Color c, Color t, float f) { return Color::lerp(c, t, f); }

// The upper half of a circle as 13 points, 15 degrees apart, running from the right end over the
// top to the left end. The flat side has no points of its own: filling the polygon closes it.
std::vector<Vec2> halfDisc(Vec2 c, float r) {
  std::vector<Vec2> pts;
  for (int i = 0; i <= 12; ++i) {
    float a = kPi * static_cast<float>(i) / 12.0f;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}
}  // namespace

// Walks the silhouette counterclockwise from the bottom rear corner: along the floor, up the nose,
// over the hood, windshield and roof, then down the tail. The closing edge from the last point
// back to the first forms the lower rear. A tank returns early with four points and ignores the
// windshield and tail values.
std::vector<Vec2> carBodyOutline(const CarDesign& s) {
  float h = s.length / 2;
  float nose = s.shape == CarShape::Muscle ? 0.18f : 0.1f;
  std::vector<Vec2> p = {{-h, s.bottom}, {h, s.bottom}, {h + nose, (s.bottom + s.hood) / 2}, {h, s.hood},
                         {s.windshield, s.hood}};
  if (s.shape == CarShape::Tank) {
    // A low sloped hull; the turret is drawn on top of it.
    return {{-h + 0.2f, s.bottom}, {h - 0.2f, s.bottom}, {h + 0.15f, s.hood}, {-h - 0.1f, s.hood}};
  }
  p.push_back({s.roofFront, s.roof});
  p.push_back({s.roofBack, s.roof});
  // When the tail deck starts no further back than the roof's end and lies lower, the roof drops
  // straight down at roofBack instead of sloping towards tailX.
  if (s.tailX > s.roofBack - 0.01f && s.tailTop < s.roof - 0.01f) p.push_back({s.roofBack, s.tailTop});
  p.push_back({s.tailX, s.tailTop});
  p.push_back({-h, s.tailTop});
  // A back standing more than 0.3 above the hood line gets one more point, 0.05 further out, so
  // that a tall rear is not a single flat edge.
  if (s.tailTop > s.hood + 0.3f) p.push_back({-h - 0.05f, s.hood});
  return p;
}

// Returns four corners in a fixed order: front bottom, front top, back top, back bottom. The body
// sprite and the portrait pick corners by index, so the order must stay.
std::vector<Vec2> carCabinOutline(const CarDesign& s) {
  float inset = 0.09f;
  float belt = s.hood + inset;
  float top = s.roof - inset;
  // How far up the windshield slope the window's lower edge lies, so that its front corner follows
  // the slant. With the roof 0.9 above the hood, t is 0.1; a windshield at 1.0 and roofFront at
  // 0.5 then give 1.0 - 0.05 - 0.09 = 0.86. The 0.01 floor avoids dividing by zero when roof and
  // hood are level.
  float t = (belt - s.hood) / std::max(0.01f, s.roof - s.hood);
  float front = s.windshield + (s.roofFront - s.windshield) * t - inset;
  float frontTop = s.roofFront - inset * 0.5f;
  float back = s.roofBack + inset;
  return {{front, belt}, {frontTop, top}, {back, top}, {back, belt}};
}

SpritePtr carBodySprite(const CarDesign& s) {
  MeshBuilder mb;
  float h = s.length / 2;
  if (s.shape == CarShape::Tank) {
    // Hull, turret with hatch, barrel.
    auto hull = carBodyOutline(s);
    mb.polygonGradient(hull, tintTo(s.paint, Color::white(), 0.15f), shade(s.paint, 0.75f));
    mb.stroke(hull, kLine, kInk, true);
    auto turret = MeshBuilder::roundedRectPoints({-1.3f, s.hood - 0.02f}, {0.9f, s.roof}, 0.3f);
    // The barrel is painted before the turret and starts at x 0.6, inside the turret's front at
    // 0.9, so the turret hides its root.
    mb.rect({0.6f, s.hood + 0.3f}, {3.1f, s.hood + 0.45f}, shade(s.trim, 1.1f));
    mb.stroke({{0.6f, s.hood + 0.3f}, {3.1f, s.hood + 0.3f}, {3.1f, s.hood + 0.45f}, {0.6f, s.hood + 0.45f}}, 0.04f, kInk, true);
    mb.rect({2.9f, s.hood + 0.26f}, {3.25f, s.hood + 0.49f}, kInk);
    mb.polygonGradient(turret, tintTo(s.paint, Color::white(), 0.2f), shade(s.paint, 0.8f));
    mb.stroke(turret, kLine, kInk, true);
    mb.circle({-0.5f, s.roof}, 0.28f, shade(s.trim, 1.2f));
    mb.ring({-0.5f, s.roof}, 0.28f, 0.05f, kInk);
    mb.circle({0.35f, (s.hood + s.roof) / 2 + 0.05f}, 0.12f, Color::rgb8(250, 230, 120));
    // A white star on the turret's side.
    std::vector<Vec2> star;
    // Ten points 36 degrees apart, starting straight up. Even ones lie at radius 0.22 and odd ones
    // at 0.09, which makes five tips.
    for (int i = 0; i < 10; ++i) {
      float a = kPi / 2 + kPi * static_cast<float>(i) / 5.0f;
      float r = i % 2 ? 0.09f : 0.22f;
      star.push_back({-0.3f + std::cos(a) * r, s.hood + 0.33f + std::sin(a) * r});
    }
    mb.polygon(star, Color::rgb8(240, 240, 230));
    return mb.build("car_tank_body");
  }

  auto body = carBodyOutline(s);
  if (s.isMonster) {
    // A frame under the raised body.
    mb.rect({-h + 0.2f, s.bottom - 0.35f}, {h - 0.2f, s.bottom}, shade(s.trim, 0.4f));
  }
  // The fill comes first and its ink outline much later, after the window and the arches.
  mb.polygonGradient(body, tintTo(s.paint, Color::white(), 0.25f), shade(s.paint, 0.72f));
  // A darker lower sill and a bright belt stripe give the body its volume.
  mb.rect({-h + 0.05f, s.bottom}, {h - 0.02f, s.bottom + 0.12f}, shade(s.paint, 0.6f));
  mb.rect({-h + 0.05f, s.hood - 0.1f}, {h - 0.05f, s.hood - 0.04f}, tintTo(s.paint, Color::white(), 0.45f));
  if (s.shape == CarShape::Muscle)  // racing stripes
    mb.rect({-h + 0.1f, (s.bottom + s.hood) / 2 - 0.04f}, {h - 0.05f, (s.bottom + s.hood) / 2 + 0.04f}, Color::white());
  if (s.shape == CarShape::Van) {   // the company's band
    mb.rect({s.tailX + 0.1f, s.hood + 0.35f}, {s.roofBack + 2.2f, s.hood + 0.6f}, s.trim);
  }
  if (s.shape == CarShape::Hatchback) {  // rust spots on an old car
    // The rust sits at fixed coordinates and does not follow the design's measurements, so check
    // it if the hatchback's hood or floor moves.
    mb.circle({-0.9f, -0.12f}, 0.09f, Color::rgb8(140, 70, 30));
    mb.circle({0.8f, -0.2f}, 0.06f, Color::rgb8(140, 70, 30));
    mb.circle({-0.7f, -0.25f}, 0.05f, Color::rgb8(150, 80, 36));
  }
  if (s.shape == CarShape::Armored) {  // rivets and plates
    // The rivet count follows the length: a car 3.6 long runs from x -1.5 to below 1.7 and gets
    // eight.
    for (float x = -h + 0.3f; x < h - 0.1f; x += 0.45f) mb.circle({x, s.hood - 0.2f}, 0.04f, shade(s.trim, 0.7f));
    mb.stroke({{-0.2f, s.bottom + 0.15f}, {-0.2f, s.hood - 0.15f}}, 0.04f, shade(s.trim, 0.6f), false);
  }
  // Window with a glint; see-through enough to show the driver.
  auto cabin = carCabinOutline(s);
  mb.polygon(cabin, Color{0.62f, 0.84f, 0.95f, 0.55f});
  mb.stroke(cabin, 0.05f, shade(s.trim, 0.8f), true);
  Vec2 g0 = cabin[0], g1 = cabin[1];
  mb.quad(g0 + Vec2{0.12f, 0.05f}, g0 + Vec2{0.26f, 0.05f}, g1 + Vec2{0.0f, -0.12f}, g1 + Vec2{-0.1f, -0.12f},
          Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.2f}, Color{1, 1, 1, 0.2f});
  if (s.shape == CarShape::Buggy) {
    // A roll cage instead of a roof.
    mb.stroke({{s.windshield, s.hood}, {s.roofFront, s.roof}, {s.roofBack, s.roof}, {s.tailX, s.tailTop}}, 0.09f, s.trim, false);
  }
  // Wheel arches.
  for (size_t i = 0; i < 2 && i < s.wheelX.size(); ++i)
    mb.polygon(halfDisc({s.wheelX[i], s.wheelY}, s.wheelRadius * 1.12f), shade(s.paint, 0.35f));
  // The outline waits until here because the sill and the wheel arches reach the body's edge and
  // would cover the inner half of the line.
  mb.stroke(body, kLine, kInk, true);
  // Lights, bumpers, door.
  mb.circle({h - 0.05f, s.hood - 0.14f}, 0.09f, Color::rgb8(255, 240, 150));
  mb.ring({h - 0.05f, s.hood - 0.14f}, 0.09f, 0.03f, kInk);
  mb.rect({-h - 0.03f, s.hood - 0.22f}, {-h + 0.1f, s.hood - 0.08f}, Color::rgb8(220, 30, 30));
  // Both bumpers stick out past the body's ends, and being painted after the outline they cover it
  // there.
  mb.rect({h - 0.2f, s.bottom - 0.04f}, {h + 0.12f, s.bottom + 0.1f}, shade(s.trim, 0.9f));
  mb.rect({-h - 0.1f, s.bottom - 0.04f}, {-h + 0.2f, s.bottom + 0.1f}, shade(s.trim, 0.9f));
  if (s.shape != CarShape::Buggy) {
    // The door seam stands midway between the window's two lower corners, with the handle just
    // behind it. A buggy has an open cage and gets neither.
    float dx = (cabin[0].x + cabin[3].x) / 2;
    mb.stroke({{dx, s.bottom + 0.14f}, {dx, s.hood + 0.05f}}, 0.03f, shade(s.paint, 0.55f), false);
    mb.rect({dx - 0.25f, s.hood - 0.22f}, {dx - 0.1f, s.hood - 0.17f}, shade(s.trim, 0.6f));
  }
  if (s.shape == CarShape::Jeep || s.shape == CarShape::Monster) {
    // Roof lights.
    for (int i = 0; i < 3; ++i) mb.circle({s.roofBack + 0.25f + 0.28f * static_cast<float>(i), s.roof + 0.1f}, 0.09f, Color::rgb8(255, 236, 140));
    // Painted after the lamps, so it covers their lowest 0.03 and they seem to stand on it. The
    // third lamp ends at 0.25 + 0.56 + 0.09 = 0.9, exactly where this bar ends.
    mb.rect({s.roofBack + 0.05f, s.roof}, {s.roofBack + 0.9f, s.roof + 0.04f}, kInk);
  }
  if (s.shape == CarShape::Pickup || s.shape == CarShape::Monster) {
    // The open bed's rail.
    mb.stroke({{-h + 0.05f, s.tailTop + 0.12f}, {s.tailX - 0.05f, s.tailTop + 0.12f}}, 0.05f, shade(s.trim, 1.0f), false);
  }
  // Exhaust pipe at the back, where the nitro flame comes out.
  mb.rect({-h - 0.22f, s.bottom + 0.02f}, {-h + 0.05f, s.bottom + 0.1f}, Color::rgb8(110, 110, 116));
  return mb.build(s.name + " body");
}

// Needs at least two wheels, the front one first, because the band runs from wheelX[1] to
// wheelX[0] with a margin of 0.12 around them. The corner radius is almost half the band's height,
// which makes the ends nearly round.
SpritePtr tankTrackSprite(const CarDesign& s) {
  MeshBuilder mb;
  float front = s.wheelX[0] + s.wheelRadius + 0.12f, back = s.wheelX[1] - s.wheelRadius - 0.12f;
  auto band = MeshBuilder::roundedRectPoints({back, s.wheelY - s.wheelRadius - 0.12f},
                                             {front, s.wheelY + s.wheelRadius + 0.12f}, s.wheelRadius + 0.1f);
  mb.polygon(band, Color::rgb8(40, 40, 44));
  mb.stroke(band, 0.05f, kInk, true);
  // Cleats 0.1 wide every 0.25, along the top and bottom edges. Stopping at front - 0.1 keeps the
  // last one inside the band.
  for (float x = back + 0.2f; x < front - 0.1f; x += 0.25f) {
    mb.rect({x, s.wheelY - s.wheelRadius - 0.12f}, {x + 0.1f, s.wheelY - s.wheelRadius - 0.03f}, Color::rgb8(80, 80, 86));
    mb.rect({x, s.wheelY + s.wheelRadius + 0.03f}, {x + 0.1f, s.wheelY + s.wheelRadius + 0.12f}, Color::rgb8(80, 80, 86));
  }
  return mb.build("tank track");
}

// The index in the returned list is the wheel level. The list is built on the first call and lives
// as long as the program, so the reference may be kept. Tyres have radius 1, and users scale them
// by the wheel's radius.
const std::vector<SpritePtr>& wheelSprites() {
  static const std::vector<SpritePtr> sprites = [] {
    struct Look {
      Color rim, hub;
      int spokes;
      bool beadlock;
    };
    // One row per level. A spoke count of 0 selects four round holes instead of spokes. The loop
    // below repeats the 6, so change both together.
    const Look looks[6] = {
        {Color::rgb8(150, 150, 156), Color::rgb8(90, 90, 96), 0, false},    // steel with holes
        {Color::rgb8(40, 40, 46), Color::rgb8(200, 200, 204), 5, false},    // black five-spoke
        {Color::rgb8(206, 210, 218), Color::rgb8(120, 124, 132), 6, false}, // alloy
        {Color::rgb8(210, 40, 40), Color::rgb8(240, 240, 240), 8, true},    // off-road bead-lock
        {Color::rgb8(236, 190, 50), Color::rgb8(255, 236, 140), 10, false}, // gold
        {Color::rgb8(90, 220, 240), Color::rgb8(240, 250, 255), 12, true},  // neon racing
    };
    std::vector<SpritePtr> out;
    for (int level = 0; level < 6; ++level) {
      const Look& l = looks[level];
      MeshBuilder mb;
      // Tyre with chunky tread, deeper with every level.
      float tread = 0.06f + 0.015f * static_cast<float>(level);
      std::vector<Vec2> tyre;
      int lugs = 14;
      // 28 steps, alternately lug and groove, with two points each. Neighbouring steps share an
      // angle but not a radius, which gives the lugs steep sides. At level 5 the tread is 0.06 +
      // 0.075 = 0.135, so the grooves lie at 0.865.
      for (int i = 0; i < lugs * 2; ++i) {
        float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(lugs * 2);
        float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(lugs * 2);
        float r = i % 2 ? 1.0f - tread : 1.0f;
        tyre.push_back({std::cos(a0) * r, std::sin(a0) * r});
        tyre.push_back({std::cos(a1) * r, std::sin(a1) * r});
      }
      mb.polygon(tyre, Color::rgb8(34, 34, 38));
      mb.stroke(tyre, 0.05f, kInk, true);
      mb.ring({0, 0}, 0.78f, 0.05f, Color::rgb8(60, 60, 66));
      mb.circle({0, 0}, 0.6f, l.rim);
      mb.ring({0, 0}, 0.6f, 0.06f, shade(l.rim, 0.6f));
      if (l.spokes == 0) {
        for (int i = 0; i < 4; ++i) {
          float a = kPi / 2 * static_cast<float>(i) + kPi / 4;
          mb.circle({std::cos(a) * 0.35f, std::sin(a) * 0.35f}, 0.1f, shade(l.rim, 0.45f));
        }
      } else {
        for (int i = 0; i < l.spokes; ++i) {
          float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(l.spokes);
          Vec2 d{std::cos(a), std::sin(a)};
          // The inner end at 0.15 lies under the hub disc of radius 0.17, which is painted
          // afterwards to cover where the spokes meet.
          mb.stroke({d * 0.15f, d * 0.55f}, 0.12f, l.hub, false);
        }
      }
      if (l.beadlock)
        for (int i = 0; i < 12; ++i) {
          float a = 2 * kPi * static_cast<float>(i) / 12.0f;
          mb.circle({std::cos(a) * 0.52f, std::sin(a) * 0.52f}, 0.035f, Color::rgb8(230, 230, 230));
        }
      mb.circle({0, 0}, 0.17f, l.hub);
      mb.ring({0, 0}, 0.17f, 0.04f, kInk);
      // A glint, so the spin reads.
      mb.circle({0.25f, 0.3f}, 0.07f, Color{1, 1, 1, 0.6f});
      out.push_back(mb.build("wheel " + std::to_string(level)));
    }
    return out;
  }();
  return sprites;
}

// The head is centred near the origin and looks towards +x, with the eye and the cap's peak on
// that side, so a caller places the driver by a single translation.
SpritePtr driverSprite() {
  MeshBuilder mb;
  // A survivor in a red cap: head, cap with peak, goggles and a grin.
  mb.rect({-0.18f, -0.32f}, {0.18f, -0.05f}, Color::rgb8(60, 90, 60));
  mb.circle({0, 0.05f}, 0.2f, Color::rgb8(240, 196, 150));
  mb.ring({0, 0.05f}, 0.2f, 0.03f, kInk);
  mb.polygon(halfDisc({0, 0.1f}, 0.21f), Color::rgb8(200, 40, 40));
  mb.rect({0.05f, 0.08f}, {0.32f, 0.13f}, Color::rgb8(170, 30, 30));
  mb.circle({0.1f, 0.03f}, 0.05f, Color::white());
  mb.circle({0.115f, 0.03f}, 0.025f, kInk);
  mb.stroke({{0.04f, -0.06f}, {0.14f, -0.08f}}, 0.025f, kInk, false);
  return mb.build("driver");
}

SpritePtr nitroFlameSprite() {
  MeshBuilder mb;
  // Points backwards (towards -x) from the exhaust at the origin: a long jet that reads at a glance
  // behind a car at speed, a faint glow around a hot core.
  mb.polygon({{0, 0.34f}, {-0.9f, 0.46f}, {-2.6f, 0.0f}, {-0.9f, -0.46f}, {0, -0.34f}}, Color{1.0f, 0.25f, 0.05f, 0.45f});
  // The four layers shrink in length from 2.6 to 2.0, 1.3 and 0.7, and go from largest to
  // smallest; in another order the big ones would cover the core.
  mb.polygon({{0, 0.24f}, {-0.7f, 0.3f}, {-2.0f, 0.0f}, {-0.7f, -0.3f}, {0, -0.24f}}, Color{1.0f, 0.45f, 0.1f, 0.9f});
  mb.polygon({{0, 0.15f}, {-0.5f, 0.18f}, {-1.3f, 0.0f}, {-0.5f, -0.18f}, {0, -0.15f}}, Color{1.0f, 0.8f, 0.25f, 0.95f});
  mb.polygon({{0, 0.07f}, {-0.3f, 0.08f}, {-0.7f, 0.0f}, {-0.3f, -0.08f}, {0, -0.07f}}, Color{0.8f, 0.95f, 1.0f, 1.0f});
  return mb.build("nitro flame");
}

SpritePtr carPortraitSprite(int index, int wheelLevel) {
  const auto& designs = carDesigns();
  const auto& wheels = wheelSprites();
  // Clamping comes before the cache lookup, so an index of -3 shares the entry of car 0. Both
  // lists must hold at least one item for the range to be valid.
  index = std::clamp(index, 0, static_cast<int>(designs.size()) - 1);
  wheelLevel = std::clamp(wheelLevel, 0, static_cast<int>(wheels.size()) - 1);
  static std::map<std::pair<int, int>, SpritePtr> made;
  // Looking up a new key inserts a null pointer, which marks the picture as not made yet. Adding
  // entries to a std::map does not move the others, so `out` remains valid until it is filled at
  // the end.
  SpritePtr& out = made[{index, wheelLevel}];
  if (out) return out;
  const CarDesign& s = designs[static_cast<size_t>(index)];
  MeshBuilder mb;
  // Back to front, as the run draws them: the driver behind the body, then track and wheels.
  auto cabin = carCabinOutline(s);
  // A tank's driver looks out of the hatch, which the body sprite puts at x -0.5 on the roof.
  // Otherwise the seat is the middle of the window, moved 0.05 forward, and 0.22 above its lower
  // edge.
  Vec2 seat = s.isTank ? Vec2{-0.5f, s.roof + 0.05f} : Vec2{(cabin[0].x + cabin[2].x) / 2 + 0.05f, cabin[0].y + 0.22f};
  mb.append(*driverSprite(), Affine2::translation(seat));
  mb.append(*carBodySprite(s));
  if (s.isTank) mb.append(*tankTrackSprite(s));
  // Wheels have unit radius, so scaling by wheelRadius gives their true size. On a tank they go on
  // top of the track.
  for (float x : s.wheelX)
    mb.append(*wheels[static_cast<size_t>(wheelLevel)], Affine2::trs({x, s.wheelY}, 0, {s.wheelRadius, s.wheelRadius}));
  out = mb.build(s.name + " portrait");
  return out;
}

}  // namespace um
