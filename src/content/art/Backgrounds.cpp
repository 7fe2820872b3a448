/*
 * Draws six background sets, each a sky card, a sun or moon disc and a stack of scenery layers. A
 * layer starts as a Hills profile or a hand-made outline, gets its silhouettes through scatter or
 * a plain loop, and leaves through finish, which cuts it to one repeatable tile. Later shapes are
 * meant to cover earlier ones, so the order of drawing calls matters. Positions and sizes come
 * from salted noise, so the pictures are the same on each run. The finished sets are built once,
 * on first use, and shared by reference.
 */
#include "content/art/Backgrounds.h"

#include <cmath>
#include <functional>

#include "content/art/ArtKit.h"
#include "platform/render/SpriteRenderer.h"

namespace um::art {
namespace {

using namespace palette;

constexpr float kTile = 32;  // tile width of every layer

// The card spans -1 to 1 both ways, with two gradients meeting in `mid` at y -0.1, a little below
// the centre. Both quads must keep that y, or a gap or overlap shows.
SpritePtr skyCard(Color top, Color mid, Color low, int stars, int salt) {
  MeshBuilder mb;
  mb.quad({-1, -1}, {1, -1}, {1, -0.1f}, {-1, -0.1f}, low, low, mid, mid);
  mb.quad({-1, -0.1f}, {1, -0.1f}, {1, 1}, {-1, 1}, mid, mid, top, top);
  // Stars keep to the upper half (y 0 to 1). Four neighbouring salts give position, size and
  // brightness their own noise; a count of 0 leaves a plain sky.
  for (int i = 0; i < stars; ++i) {
    Vec2 p{noise1(i, salt) * 2 - 1, noise1(i, salt + 1) * 1.0f};
    float s = 0.0025f + 0.004f * noise1(i, salt + 2);
    Color c = withAlpha(white, 0.5f + 0.5f * noise1(i, salt + 3));
    mb.polygon(starPoints(p, s * 2, s * 0.7f, 4, 0), c);
  }
  return mb.build("sky");
}

SpritePtr sunDisc(Color core, Color glow, bool moon) {
  MeshBuilder mb;
  // The glow reaches twice the disc's radius and fades to alpha 0 there, so it has no visible rim.
  // It is drawn first, to lie behind the disc.
  mb.radialGradient({0, 0}, 1.6f, withAlpha(glow, 0.55f), withAlpha(glow, 0), 32);
  mb.circle({0, 0}, 0.8f, core, 32);
  if (moon) {
    Color crater = shade(core, -0.12f);
    mb.circle({-0.25f, 0.2f}, 0.18f, crater, 14).circle({0.3f, -0.15f}, 0.12f, crater, 12).circle({0.05f, -0.4f}, 0.1f, crater, 10);
  } else {
    mb.circle({0, 0}, 0.62f, shade(core, 0.25f), 32);
  }
  return mb.build(moon ? "moon" : "sun");
}

// A rolling silhouette across the tile, base at y 0, with its ridge line in a lighter tone.
struct Hills {
  // The ridge stays within base - amp and base + amp: 3.0 and 1.2 give heights from 1.8 to 4.2.
  // Keep amp below base, since hillBand fills down to y 0.
  float base, amp;
  int salt;
  int waves = 3;
  // The shift makes the tile's left edge the profile's x 0. The profile repeats every kTile, so
  // the heights at -16 and 16 agree and neighbouring copies join.
  float height(float x) const { return base + amp * periodicProfile(x + kTile / 2, kTile, salt, waves); }
};

void hillBand(MeshBuilder& mb, const Hills& h, Color top, Color bottom, Color rim, float rimWidth) {
  std::vector<Vec2> ridge;
  // Steps of 0.5 give 65 points, and the small tolerance is there to keep the right edge in.
  // Without that last point the band would stop short of the next copy.
  for (float x = -kTile / 2; x <= kTile / 2 + 1e-3f; x += 0.5f) ridge.push_back({x, h.height(x)});
  mb.skyline(ridge, 0, top, bottom);
  if (rimWidth > 0) mb.stroke(ridge, rimWidth, rim, false);
}

// Things standing on a silhouette, spread over the tile away from its edges.
void scatter(const Hills& h, int count, int salt, const std::function<void(Vec2, float)>& put) {
  for (int i = 0; i < count; ++i) {
    // Each thing gets its own slot in the middle 28 units and stands between 0.2 and 0.8 of it, so
    // neighbours keep at least 0.4 of a slot apart. With 4 things a slot is 7 wide, and the first
    // lands between x -12.6 and -8.4.
    float x = -kTile / 2 + 2 + (kTile - 4) * (static_cast<float>(i) + 0.2f + 0.6f * noise1(i, salt)) / static_cast<float>(count);
    // The foot sinks 0.15 into the hill, so that no gap shows on a slope. The second value, from 0
    // up to but not including 1, is free for the callback to vary size or kind.
    put({x, h.height(x) - 0.15f}, noise1(i, salt + 9));
  }
}

// Cuts whatever pokes out of the tile (ridge lines, branches) so that copies meet edge to edge.
SpritePtr finish(MeshBuilder& mb, const char* name) {
  auto raw = mb.build(name);
  MeshBuilder out;
  clipSpriteToRect(*raw, {-kTile / 2, 0}, {kTile / 2, kLayerHeight}, out.sprite());
  // Bounds go on the clipped mesh, so the tile measures its full size even when the picture stops
  // short of an edge, as the cloud layer does at the bottom.
  forceBounds(out, {-kTile / 2, 0}, {kTile / 2, kLayerHeight});
  return out.build(name);
}

// Silhouette pieces.
void cactus(MeshBuilder& mb, Vec2 at, float s, Color c) {
  mb.polygon(capsulePoints(at, at + Vec2{0, 2.2f * s}, 0.28f * s), c);
  // Each arm is two capsules sharing an end point and radius, so the round caps form the elbow.
  // Move the shared point in both or the arm breaks apart.
  mb.polygon(capsulePoints(at + Vec2{0, 1.1f * s}, at + Vec2{-0.7f * s, 1.2f * s}, 0.2f * s), c);
  mb.polygon(capsulePoints(at + Vec2{-0.7f * s, 1.2f * s}, at + Vec2{-0.7f * s, 1.8f * s}, 0.2f * s), c);
  mb.polygon(capsulePoints(at + Vec2{0, 1.4f * s}, at + Vec2{0.6f * s, 1.5f * s}, 0.18f * s), c);
  mb.polygon(capsulePoints(at + Vec2{0.6f * s, 1.5f * s}, at + Vec2{0.6f * s, 2.0f * s}, 0.18f * s), c);
}

void mesa(MeshBuilder& mb, Vec2 at, float w, float h, Color c) {
  // `w` is not the full width: the foot is 1.4 * w wide and the top runs from -0.4 * w to 0.5 * w,
  // which makes the rock lopsided.
  mb.polygon({{at.x - w * 0.7f, at.y}, {at.x + w * 0.7f, at.y}, {at.x + w * 0.45f, at.y + h * 0.8f},
              {at.x + w * 0.5f, at.y + h}, {at.x - w * 0.4f, at.y + h}, {at.x - w * 0.5f, at.y + h * 0.75f}}, c);
}

void deadTree(MeshBuilder& mb, Vec2 at, float s, Color c) {
  mb.polygon({{at.x - 0.25f * s, at.y}, {at.x + 0.25f * s, at.y}, {at.x + 0.1f * s, at.y + 2.6f * s}, {at.x - 0.1f * s, at.y + 2.6f * s}}, c);
  auto branch = [&](Vec2 a, Vec2 b, float w) { mb.stroke({a, b}, w * s, c, false); };
  branch(at + Vec2{0, 1.4f * s}, at + Vec2{-1.0f * s, 2.3f * s}, 0.16f);
  // This twig starts part way along the branch before it, as the fourth does on the third.
  // Changing a parent branch means moving its twig too.
  branch(at + Vec2{-0.6f * s, 1.95f * s}, at + Vec2{-0.7f * s, 2.6f * s}, 0.1f);
  branch(at + Vec2{0, 1.9f * s}, at + Vec2{0.9f * s, 2.7f * s}, 0.14f);
  branch(at + Vec2{0.5f * s, 2.25f * s}, at + Vec2{0.9f * s, 2.2f * s}, 0.08f);
  branch(at + Vec2{0.05f * s, 2.5f * s}, at + Vec2{0.1f * s, 3.2f * s}, 0.1f);
}

void tombstone(MeshBuilder& mb, Vec2 at, float s, Color c, int kind) {
  if (kind == 0) {
    auto pts = MeshBuilder::roundedRectPoints(at + Vec2{-0.4f * s, -0.2f}, at + Vec2{0.4f * s, 1.1f * s}, 0.38f * s, 6);
    mb.polygon(pts, c);
  } else if (kind == 1) {
    mb.rect(at + Vec2{-0.09f * s, -0.2f}, at + Vec2{0.09f * s, 1.3f * s}, c);
    mb.rect(at + Vec2{-0.4f * s, 0.8f * s}, at + Vec2{0.4f * s, 0.98f * s}, c);
  } else {
    mb.polygon({at + Vec2{-0.35f * s, -0.2f}, at + Vec2{0.35f * s, -0.2f}, at + Vec2{0.3f * s, 0.8f * s},
                at + Vec2{0, 1.05f * s}, at + Vec2{-0.3f * s, 0.8f * s}}, c);
  }
}

void roundTree(MeshBuilder& mb, Vec2 at, float s, Color trunk, Color leaves, Color leavesLight) {
  mb.rect(at + Vec2{-0.15f * s, 0}, at + Vec2{0.15f * s, 1.2f * s}, trunk);
  mb.circle(at + Vec2{0, 1.7f * s}, 0.85f * s, leaves, 18);
  mb.circle(at + Vec2{-0.5f * s, 1.3f * s}, 0.55f * s, leaves, 14);
  mb.circle(at + Vec2{0.5f * s, 1.35f * s}, 0.6f * s, leaves, 14);
  // The light patch comes last, so it lies on top of the darker crown.
  mb.circle(at + Vec2{-0.2f * s, 2.0f * s}, 0.4f * s, leavesLight, 12);
}

void pine(MeshBuilder& mb, Vec2 at, float s, Color c, Color snowCap) {
  mb.rect(at + Vec2{-0.12f * s, 0}, at + Vec2{0.12f * s, 0.5f * s}, shade(c, -0.3f));
  for (int k = 0; k < 3; ++k) {
    float y = at.y + (0.4f + k * 0.75f) * s, w = (1.0f - k * 0.25f) * s;
    // Tiers start 0.75 * s apart but are 1.2 * s high, so each overlaps the one below by 0.45 * s
    // and no trunk shows between them.
    mb.triangle({at.x - w, y}, {at.x + w, y}, {at.x, y + 1.2f * s}, c);
    // The cap starts at 0.66 of the tier's 1.2 height, which is 55% up. The tier has narrowed to
    // 45% of its width there, so the snow's sides follow its slopes; change 0.66 and 0.45
    // together.
    mb.triangle({at.x - w * 0.45f, y + 0.66f * s}, {at.x + w * 0.45f, y + 0.66f * s}, {at.x, y + 1.2f * s}, snowCap);
  }
}

void chimneyFactory(MeshBuilder& mb, Vec2 at, float s, Color c, Color glow) {
  mb.rect(at + Vec2{-2.0f * s, -0.3f}, at + Vec2{2.0f * s, 1.6f * s}, c);
  mb.polygon({at + Vec2{-2.0f * s, 1.6f * s}, at + Vec2{-1.0f * s, 2.3f * s}, at + Vec2{-1.0f * s, 1.6f * s},
              at + Vec2{0, 2.3f * s}, at + Vec2{0, 1.6f * s}, at + Vec2{2.0f * s, 1.6f * s}}, c);
  mb.rect(at + Vec2{0.8f * s, 1.5f * s}, at + Vec2{1.3f * s, 4.2f * s}, c);
  mb.rect(at + Vec2{1.5f * s, 1.5f * s}, at + Vec2{1.9f * s, 3.4f * s}, c);
  for (int i = 0; i < 4; ++i)
    mb.rect(at + Vec2{(-1.7f + i * 0.8f) * s, 0.6f * s}, at + Vec2{(-1.4f + i * 0.8f) * s, 1.0f * s}, glow);
  // Two see-through puffs rise above the taller chimney, whose top is at 4.2 * s, the upper one
  // larger and fainter.
  mb.circle(at + Vec2{1.05f * s, 4.7f * s}, 0.5f * s, withAlpha(c, 0.5f), 12);
  mb.circle(at + Vec2{1.4f * s, 5.3f * s}, 0.7f * s, withAlpha(c, 0.35f), 12);
}

void reeds(MeshBuilder& mb, Vec2 at, float s, Color c) {
  for (int k = -2; k <= 2; ++k) {
    // In C++ -1 % 2 is -1, so the odd blades lean outward on both sides: tops at -0.4 and 0.4 for
    // s 1. Adding 2 before % 3 avoids a negative remainder, and the heights run 1.2, 1.5, 1.8,
    // 1.2, 1.5.
    Vec2 top = at + Vec2{k * 0.25f * s + 0.15f * s * static_cast<float>(k % 2), (1.2f + 0.3f * static_cast<float>((k + 2) % 3)) * s};
    mb.triangle(at + Vec2{k * 0.12f * s - 0.06f * s, 0}, at + Vec2{k * 0.12f * s + 0.06f * s, 0}, top, c);
    if (k % 2 == 0) mb.polygon(capsulePoints(top + Vec2{0, -0.5f * s}, top + Vec2{0, -0.15f * s}, 0.07f * s), shade(c, -0.3f));
  }
}

void building(MeshBuilder& mb, Vec2 at, float w, float h, Color c, Color lit, int salt, bool ruined) {
  std::vector<Vec2> pts{at + Vec2{-w / 2, -0.3f}, at + Vec2{w / 2, -0.3f}};
  // Points go counterclockwise from the lower left in both cases. The ruined top is jagged, with
  // its lowest notch at 0.65 * h.
  if (ruined) {
    pts.push_back(at + Vec2{w / 2, h * 0.7f});
    pts.push_back(at + Vec2{w * 0.2f, h * 0.85f});
    pts.push_back(at + Vec2{0, h * 0.65f});
    pts.push_back(at + Vec2{-w * 0.25f, h});
    pts.push_back(at + Vec2{-w / 2, h * 0.9f});
  } else {
    pts.push_back(at + Vec2{w / 2, h});
    pts.push_back(at + Vec2{-w / 2, h});
  }
  mb.polygon(pts, c);
  if (!ruined) mb.rect(at + Vec2{-0.05f, h}, at + Vec2{0.05f, h + 0.8f}, c);
  // Rows fill only about the lower 60% of the height, which keeps windows under a ruined top: h
  // 4.2 gives 3 rows ending at 2.5, below the notch at 2.73. Even a tiny building gets one row and
  // one column.
  int cols = std::max(1, static_cast<int>(w / 0.7f)), rows = std::max(1, static_cast<int>(h * 0.6f / 0.8f));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // Roughly 55% of the windows stay dark. The factor 31 gives each window its own noise index
      // while a row has at most 31 columns.
      if (noise1(i + j * 31, salt) < 0.55f) continue;
      float x = at.x - w / 2 + (static_cast<float>(i) + 0.3f) * w / static_cast<float>(cols);
      float y = at.y + 0.5f + static_cast<float>(j) * 0.8f;
      mb.rect({x, y}, {x + 0.3f, y + 0.4f}, lit);
    }
}

void cloud(MeshBuilder& mb, Vec2 at, float s, Color c) {
  mb.circle(at, 0.9f * s, c, 18);
  mb.circle(at + Vec2{1.0f * s, -0.2f * s}, 0.7f * s, c, 16);
  mb.circle(at + Vec2{-1.0f * s, -0.25f * s}, 0.6f * s, c, 16);
  mb.circle(at + Vec2{0.4f * s, 0.45f * s}, 0.7f * s, c, 16);
  // The rectangle fills the dips between the lower discs and flattens the cloud's underside.
  mb.rect(at + Vec2{-1.0f * s, -0.85f * s}, at + Vec2{1.0f * s, -0.2f * s}, c);
}

void wreck(MeshBuilder& mb, Vec2 at, float s, Color c) {
  mb.polygon({at + Vec2{-1.3f * s, 0}, at + Vec2{1.4f * s, 0}, at + Vec2{1.3f * s, 0.55f * s}, at + Vec2{0.5f * s, 0.6f * s},
              at + Vec2{0.2f * s, 1.0f * s}, at + Vec2{-0.8f * s, 1.05f * s}, at + Vec2{-1.2f * s, 0.6f * s}}, c);
  // The wheels are centred on y 0, so they hang 0.32 * s below `at`; the caller has to lift the
  // wreck by about that much.
  mb.circle(at + Vec2{-0.75f * s, 0}, 0.32f * s, shade(c, -0.2f), 12).circle(at + Vec2{0.85f * s, 0}, 0.32f * s, shade(c, -0.2f), 12);
}

// ---- the six sets ----------------------------------------------------------------------------

BackgroundSet duskDesert() {
  // Layers are pushed from far to near. In all six sets the first number after the sprite falls
  // along that order and the last one rises, so a new layer should fit between its neighbours in
  // both.
  BackgroundSet s{"Dusk Desert", duskTop, skyCard(duskTop, duskMid, duskLow, 12, 11), sunDisc(sun, duskLow, false), {0.35f, 0.05f}, {}};
  {
    MeshBuilder mb;
    Hills h{3.0f, 1.2f, 101};
    Color far = Color::lerp(Color::rgb8(150, 70, 110), duskMid, 0.3f);
    // With a rim width of 0 no ridge line is stroked, so the empty colour is never used. The mesas
    // share the hill's top colour and merge with it.
    hillBand(mb, h, far, shade(far, -0.1f), {}, 0);
    scatter(h, 3, 7, [&](Vec2 p, float r) { mesa(mb, p, 2.5f + 2 * r, 2.4f + 1.5f * r, far); });
    s.layers.push_back({finish(mb, "desert far"), 0.85f, 1.5f, -60});
  }
  {
    MeshBuilder mb;
    Hills h{2.2f, 1.0f, 202};
    Color mid = Color::rgb8(176, 82, 72);
    hillBand(mb, h, mid, shade(mid, -0.15f), shade(mid, 0.15f), 0.12f);
    scatter(h, 4, 5, [&](Vec2 p, float r) { cactus(mb, p, 0.7f + 0.5f * r, shade(mid, -0.2f)); });
    s.layers.push_back({finish(mb, "desert mid"), 0.6f, 0.8f, -55});
  }
  {
    MeshBuilder mb;
    Hills h{1.2f, 0.7f, 303, 2};
    Color nearC = Color::rgb8(120, 56, 52);
    hillBand(mb, h, nearC, shade(nearC, -0.2f), shade(nearC, 0.2f), 0.14f);
    scatter(h, 3, 13, [&](Vec2 p, float r) { cactus(mb, p, 1.1f + 0.4f * r, shade(nearC, -0.3f)); });
    s.layers.push_back({finish(mb, "desert near"), 0.35f, 0, -50});
  }
  return s;
}

BackgroundSet nightGraveyard() {
  BackgroundSet s{"Night Graveyard", nightTop, skyCard(nightTop, Color::lerp(nightTop, nightLow, 0.5f), nightLow, 70, 21),
                  sunDisc(moon, Color::rgb8(170, 190, 255), true), {-0.45f, 0.45f}, {}};
  {
    MeshBuilder mb;
    Hills h{3.2f, 1.5f, 111};
    Color far = Color::rgb8(42, 52, 92);
    hillBand(mb, h, far, shade(far, -0.1f), shade(far, 0.15f), 0.08f);
    s.layers.push_back({finish(mb, "graveyard far"), 0.85f, 1.5f, -60});
  }
  {
    MeshBuilder mb;
    Hills h{2.0f, 1.0f, 222};
    Color mid = Color::rgb8(30, 36, 64);
    hillBand(mb, h, mid, shade(mid, -0.1f), shade(mid, 0.2f), 0.1f);
    scatter(h, 3, 3, [&](Vec2 p, float r) { deadTree(mb, p, 0.9f + 0.6f * r, mid); });
    s.layers.push_back({finish(mb, "graveyard mid"), 0.6f, 0.8f, -55});
  }
  {
    MeshBuilder mb;
    Hills h{1.0f, 0.5f, 333, 2};
    Color nearC = Color::rgb8(20, 22, 40);
    hillBand(mb, h, nearC, nearC, shade(nearC, 0.25f), 0.1f);
    // One value sets both scale and kind: 0.2 gives a slab at scale 0.8, 0.9 a pointed stone at
    // 1.15. As the value stays below 1, the kind is 0, 1 or 2.
    scatter(h, 9, 17, [&](Vec2 p, float r) { tombstone(mb, p, 0.7f + 0.5f * r, nearC, static_cast<int>(r * 3)); });
    // an iron fence along the whole tile
    for (float x = -kTile / 2 + 0.25f; x < kTile / 2; x += 0.5f) {
      // Posts stand from x -15.75 to 15.75, half a step inside each edge, so the gap across two
      // copies is the usual 0.5. The foot starts 0.2 under the ridge.
      float y = h.height(x) - 0.2f;
      mb.rect({x - 0.04f, y}, {x + 0.04f, y + 1.0f}, nearC);
      mb.triangle({x - 0.1f, y + 1.0f}, {x + 0.1f, y + 1.0f}, {x, y + 1.2f}, nearC);
    }
    std::vector<Vec2> rail;
    // The rail takes its height from the same profile as the posts and includes both edges, so it
    // runs on unbroken into the next copy.
    for (float x = -kTile / 2; x <= kTile / 2 + 1e-3f; x += 0.5f) rail.push_back({x, h.height(x) + 0.6f});
    mb.stroke(rail, 0.07f, nearC, false);
    s.layers.push_back({finish(mb, "graveyard near"), 0.35f, 0, -50});
  }
  return s;
}

BackgroundSet greenHills() {
  BackgroundSet s{"Green Hills", dayTop, skyCard(dayTop, Color::lerp(dayTop, dayLow, 0.6f), dayLow, 0, 31),
                  sunDisc(Color::rgb8(255, 244, 180), Color::rgb8(255, 255, 220), false), {0.6f, 0.6f}, {}};
  {
    MeshBuilder mb;
    // One cloud per 8 units, moved by up to 2: the first lies between x -12 and -10, the last
    // between 12 and 14. This layer has no hill, so the space under the clouds stays empty.
    for (int i = 0; i < 4; ++i)
      cloud(mb, {-kTile / 2 + 4 + i * 8 + noise1(i, 5) * 2, 7.5f + noise1(i, 6) * 2.2f}, 0.8f + 0.6f * noise1(i, 7),
            Color::rgb8(244, 248, 252));
    s.layers.push_back({finish(mb, "hills clouds"), 0.92f, 0, -65});
  }
  {
    MeshBuilder mb;
    Hills h{3.5f, 1.6f, 121};
    Color far = Color::rgb8(120, 170, 196);
    hillBand(mb, h, far, shade(far, -0.05f), shade(far, 0.2f), 0.1f);
    s.layers.push_back({finish(mb, "hills far"), 0.8f, 1.5f, -60});
  }
  {
    MeshBuilder mb;
    Hills h{2.4f, 1.2f, 232};
    Color mid = Color::rgb8(110, 178, 76);
    hillBand(mb, h, mid, shade(mid, -0.12f), shade(mid, 0.25f), 0.14f);
    scatter(h, 5, 23, [&](Vec2 p, float r) {
      roundTree(mb, p, 0.6f + 0.4f * r, Color::rgb8(110, 80, 52), Color::rgb8(70, 146, 60), Color::rgb8(100, 180, 80));
    });
    s.layers.push_back({finish(mb, "hills mid"), 0.55f, 0.8f, -55});
  }
  {
    MeshBuilder mb;
    Hills h{1.1f, 0.6f, 343, 2};
    Color nearC = Color::rgb8(64, 138, 52);
    hillBand(mb, h, nearC, shade(nearC, -0.15f), shade(nearC, 0.25f), 0.16f);
    scatter(h, 6, 29, [&](Vec2 p, float r) {
      mb.circle(p + Vec2{0, 0.3f}, 0.5f + 0.3f * r, shade(nearC, -0.1f), 14);
      mb.circle(p + Vec2{0.45f, 0.2f}, 0.4f + 0.2f * r, shade(nearC, -0.05f), 12);
      mb.circle(p + Vec2{-0.1f, 0.5f}, 0.2f, shade(nearC, 0.2f), 10);
    });
    s.layers.push_back({finish(mb, "hills near"), 0.3f, 0, -50});
  }
  return s;
}

BackgroundSet toxicSwamp() {
  BackgroundSet s{"Toxic Swamp", toxicTop, skyCard(toxicTop, Color::rgb8(96, 120, 50), toxicLow, 0, 41),
                  sunDisc(Color::rgb8(226, 240, 120), Color::rgb8(190, 230, 80), false), {-0.2f, 0.3f}, {}};
  {
    MeshBuilder mb;
    Hills h{2.4f, 0.8f, 141};
    Color far = Color::rgb8(74, 96, 52);
    hillBand(mb, h, far, far, {}, 0);
    scatter(h, 2, 31, [&](Vec2 p, float r) { chimneyFactory(mb, p, 0.8f + 0.3f * r, far, Color::rgb8(220, 240, 90)); });
    s.layers.push_back({finish(mb, "swamp far"), 0.85f, 1.5f, -60});
  }
  {
    MeshBuilder mb;
    Hills h{1.8f, 0.9f, 252};
    Color mid = Color::rgb8(50, 70, 40);
    hillBand(mb, h, mid, shade(mid, -0.1f), Color::rgb8(150, 200, 60), 0.1f);
    scatter(h, 4, 37, [&](Vec2 p, float r) { deadTree(mb, p, 0.8f + 0.5f * r, mid); });
    s.layers.push_back({finish(mb, "swamp mid"), 0.6f, 0.8f, -55});
  }
  {
    MeshBuilder mb;
    Hills h{0.9f, 0.4f, 363, 2};
    Color nearC = Color::rgb8(34, 48, 30);
    hillBand(mb, h, nearC, nearC, Color::rgb8(120, 170, 50), 0.12f);
    scatter(h, 8, 41, [&](Vec2 p, float r) { reeds(mb, p, 0.8f + 0.6f * r, nearC); });
    // glowing puddles
    scatter(h, 3, 43, [&](Vec2 p, float r) {
      // Flat ellipses, 0.14 high each way and at least 0.9 wide each way, drawn after the reeds
      // and partly see-through. Their own scatter salt keeps them from following the reeds'
      // positions.
      mb.polygon(MeshBuilder::ellipsePoints(p + Vec2{0, 0.1f}, {0.9f + r, 0.14f}, 16), Color::rgb8(170, 230, 60, 200));
    });
    s.layers.push_back({finish(mb, "swamp near"), 0.35f, 0, -50});
  }
  return s;
}

BackgroundSet frozenPeaks() {
  BackgroundSet s{"Frozen Peaks", snowTop, skyCard(snowTop, Color::lerp(snowTop, snowLow, 0.5f), snowLow, 0, 51),
                  sunDisc(Color::rgb8(255, 250, 230), Color::rgb8(255, 255, 255), false), {0.5f, 0.45f}, {}};
  {
    MeshBuilder mb;
    Color far = Color::rgb8(150, 168, 200);
    std::vector<Vec2> pts{{-kTile / 2, 0}};
    const int peaks = 5;
    for (int i = 0; i <= peaks * 2; ++i) {
      float x = -kTile / 2 + kTile * static_cast<float>(i) / (peaks * 2);
      // Odd points are peaks (5.5 to 8), even ones valleys (2.5 to 3.5). The remainder turns index
      // 10 into 0, so the last valley gets the first one's noise.
      float y = i % 2 ? 5.5f + 2.5f * noise1(i, 61) : 2.5f + noise1(i % (peaks * 2), 62);
      pts.push_back({x, y});
    }
    // The last ridge point must be matched before the bottom corner is pushed, because back()
    // would then be the corner.
    pts.back().y = pts[1].y;  // seamless
    pts.push_back({kTile / 2, 0});
    mb.polygonGradient(pts, shade(far, 0.2f), far);
    // The list is a corner, 11 ridge points and a corner, so the peaks sit at even indices 2 to
    // 10. The bound keeps both neighbours of each peak on the ridge.
    for (size_t i = 2; i + 2 < pts.size(); i += 2) {  // snow caps
      Vec2 top = pts[i], l = pts[i - 1], r = pts[i + 1];
      // The snow runs 35% down each side but only 25% in the middle, which notches its lower edge.
      // A peak at 8 between valleys at 3 has snow down to 6.25 at the sides and 6.75 in the
      // middle.
      mb.polygon({top, Vec2::lerp(top, r, 0.35f), Vec2::lerp(top, Vec2::lerp(l, r, 0.5f), 0.25f), Vec2::lerp(top, l, 0.35f)}, snow);
    }
    s.layers.push_back({finish(mb, "peaks far"), 0.88f, 1.5f, -60});
  }
  {
    MeshBuilder mb;
    Hills h{2.0f, 1.0f, 272};
    Color mid = Color::rgb8(70, 110, 110);
    hillBand(mb, h, snowLow, shade(snowLow, -0.08f), white, 0.1f);
    scatter(h, 7, 47, [&](Vec2 p, float r) { pine(mb, p, 0.7f + 0.5f * r, mid, snow); });
    s.layers.push_back({finish(mb, "peaks mid"), 0.6f, 0.8f, -55});
  }
  {
    MeshBuilder mb;
    Hills h{1.0f, 0.6f, 383, 2};
    hillBand(mb, h, snow, Color::rgb8(200, 214, 236), white, 0.14f);
    scatter(h, 4, 53, [&](Vec2 p, float r) { pine(mb, p, 1.1f + 0.4f * r, Color::rgb8(40, 84, 80), snow); });
    s.layers.push_back({finish(mb, "peaks near"), 0.35f, 0, -50});
  }
  return s;
}

BackgroundSet burningCity() {
  BackgroundSet s{"Burning City", Color::rgb8(60, 20, 24), skyCard(Color::rgb8(60, 20, 24), Color::rgb8(170, 60, 36), Color::rgb8(255, 140, 50), 0, 61),
                  sunDisc(Color::rgb8(255, 120, 60), Color::rgb8(255, 80, 40), false), {-0.5f, 0.1f}, {}};
  {
    MeshBuilder mb;
    Hills h{0.6f, 0.2f, 161};
    Color far = Color::rgb8(110, 44, 44);
    hillBand(mb, h, far, far, {}, 0);
    for (int i = 0; i < 10; ++i) {
      // Buildings stand 3 apart and are at most 2.6 wide, so they never touch, and the row from
      // -14.4 to 12.6 stays clear of the tile's edges.
      float x = -kTile / 2 + 1.6f + i * 3.0f;
      building(mb, {x, h.height(x)}, 1.6f + noise1(i, 71), 3 + 4 * noise1(i, 72), far, Color::rgb8(255, 190, 90, 160), i, false);
    }
    s.layers.push_back({finish(mb, "city far"), 0.85f, 1.5f, -60});
  }
  {
    MeshBuilder mb;
    Hills h{0.8f, 0.3f, 282};
    Color mid = Color::rgb8(70, 26, 30);
    hillBand(mb, h, mid, mid, {}, 0);
    for (int i = 0; i < 6; ++i) {
      float x = -kTile / 2 + 2.5f + i * 5.2f;
      // Salts from 40 on give the ruins other window patterns than the far row, which uses 0 to 9.
      // The three smoke puffs above grow and fade with height, alpha 90, 70, 50.
      building(mb, {x, h.height(x)}, 2.4f + noise1(i, 81), 2.5f + 3 * noise1(i, 82), mid, Color::rgb8(255, 120, 40, 200), i + 40, true);
      // smoke rising from the ruins
      for (int k = 0; k < 3; ++k)
        mb.circle({x + 0.3f * k, h.height(x) + 5 + k * 1.1f}, 0.7f + 0.3f * k, Color::rgb8(40, 20, 24, 90 - k * 20), 14);
    }
    s.layers.push_back({finish(mb, "city mid"), 0.6f, 0.8f, -55});
  }
  {
    MeshBuilder mb;
    Hills h{0.8f, 0.4f, 393, 2};
    Color nearC = Color::rgb8(36, 16, 20);
    hillBand(mb, h, nearC, nearC, Color::rgb8(255, 110, 40), 0.08f);
    // The lift of 0.3 outweighs scatter's sinking of 0.15, so the wheels dip only partly into the
    // ground.
    scatter(h, 3, 59, [&](Vec2 p, float r) { wreck(mb, p + Vec2{0, 0.3f}, 0.9f + 0.3f * r, nearC); });
    scatter(h, 4, 67, [&](Vec2 p, float r) {  // street lamps, some bent
      // The top leans by up to 0.2 to either side: a value of 0 gives -0.2, 0.5 an upright post.
      // The arm always points right.
      Vec2 top = p + Vec2{0.4f * (r - 0.5f), 2.6f};
      mb.stroke({p, top, top + Vec2{0.5f, -0.1f}}, 0.1f, nearC, false);
    });
    s.layers.push_back({finish(mb, "city near"), 0.35f, 0, -50});
  }
  return s;
}

}  // namespace

const std::vector<BackgroundSet>& backgroundSets() {
  // Built on the first call and kept for the rest of the run, so returned references stay valid.
  // The order here is the index backgroundSet takes, 0 for the desert to 5 for the city; add new
  // sets at the end to keep the others in place.
  static const std::vector<BackgroundSet> sets{duskDesert(), nightGraveyard(), greenHills(), toxicSwamp(), frozenPeaks(), burningCity()};
  return sets;
}

const BackgroundSet& backgroundSet(int index) {
  const auto& sets = backgroundSets();
  // Out-of-range indices fall to the nearest end: -1 gives the first set, 9 the last.
  return sets[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sets.size()) - 1))];
}

}  // namespace um::art
