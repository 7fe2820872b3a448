/*
 * Draws the sprites for creatures, props and effects: zombies and a bandaged figure, crates and
 * other objects, blood, fire and gun parts. Each public function makes a key and passes it with a
 * drawing lambda to cached(), which runs the lambda only when the key is new and otherwise returns
 * the stored sprite. Solid shapes mostly go through shape() or shapeGradient(), which fill and
 * then outline, while glows and splashes are drawn without an outline. Shapes are added from back
 * to front, so moving a call changes what is hidden.
 */
#include "content/creatures/CreatureArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace um::art {

namespace {

constexpr Color kInk{0.08f, 0.07f, 0.06f, 1};
constexpr float kLine = 0.035f;

// A filled shape with the dark outline every sprite of the game wears.
void shape(MeshBuilder& m, const std::vector<Vec2>& pts, Color fill, float line = kLine) {
  m.polygon(pts, fill);
  m.stroke(pts, line, kInk, true);
}
// The outline follows the fill because the fill would cover its inner half if drawn second.
void shapeGradient(MeshBuilder& m, const std::vector<Vec2>& pts, Color top, Color bottom, float line = kLine) {
  m.polygonGradient(pts, top, bottom);
  m.stroke(pts, line, kInk, true);
}
// Corners run counter-clockwise from the lower left, in the order a closed stroke or a polygon
// needs. mn must be the lower left corner.
std::vector<Vec2> box(Vec2 mn, Vec2 mx) { return {{mn.x, mn.y}, {mx.x, mn.y}, {mx.x, mx.y}, {mn.x, mx.y}}; }
// Here k is a factor: below 1 darkens, above 1 brightens, and alpha is kept. The calls in
// WheelArt.cpp use signed amounts instead, and a value such as -0.4 would give negative colours
// here. Nothing is clamped, so a bright colour with a large k can go past 1.
Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr Color kSkin{0.52f, 0.66f, 0.38f, 1};      // rotten green
constexpr Color kSkinHang{0.6f, 0.64f, 0.5f, 1};    // paler, long dead
constexpr Color kBone{0.92f, 0.9f, 0.8f, 1};
constexpr Color kShirt{0.36f, 0.42f, 0.55f, 1};
constexpr Color kShirtHang{0.55f, 0.35f, 0.3f, 1};
constexpr Color kTrousers{0.28f, 0.24f, 0.2f, 1};
constexpr Color kWound{0.55f, 0.08f, 0.06f, 1};

// Sprites are made once and shared.
SpritePtr cached(const std::string& key, const std::function<void(MeshBuilder&)>& make) {
  // The key alone identifies a picture. A hit returns without calling make, so two different
  // drawings under one key would both show whichever was made first. The map has no lock, so calls
  // belong on one thread. Entries are never removed, which keeps each sprite alive until the
  // program ends.
  static std::map<std::string, SpritePtr> cache;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  MeshBuilder m;
  make(m);
  SpritePtr s = m.build(key);
  // Stored only once drawing and building are done, so an exception on the way leaves no entry and
  // the next call tries again.
  cache[key] = s;
  return s;
}

// Looks that are drawn differently need different strings here. A new look without its own case
// would share the key "walker" and so get the walker's sprites, or give the walker its own,
// depending on which is asked for first.
std::string lookKey(ZombieLook l) {
  switch (l) {
    case ZombieLook::Skeleton: return "skeleton";
    case ZombieLook::Hanging: return "hanging";
    case ZombieLook::Runner: return "runner";
    case ZombieLook::Gentleman: return "gentleman";
    default: return "walker";
  }
}

// Clothes by kind, so a crowd reads as different people.
Color shirtOf(ZombieLook l) {
  // Skeletons would get the default shirt, but the drawing functions return from their skeleton
  // branch before asking for one.
  switch (l) {
    case ZombieLook::Hanging: return kShirtHang;
    case ZombieLook::Runner: return {0.78f, 0.62f, 0.2f, 1};     // a faded yellow tee
    case ZombieLook::Gentleman: return {0.3f, 0.24f, 0.2f, 1};   // a brown coat
    default: return kShirt;
  }
}
Color skinOf(ZombieLook l) {
  switch (l) {
    case ZombieLook::Hanging: return kSkinHang;
    case ZombieLook::Runner: return {0.45f, 0.6f, 0.42f, 1};
    default: return kSkin;
  }
}

}  // namespace

// The origin is at the hips and the trunk rises to about 0.64, so heads and arms have to be
// attached above it.
SpritePtr zombieTorso(ZombieLook look) {
  return cached("zombie_torso_" + lookKey(look), [look](MeshBuilder& m) {
    if (look == ZombieLook::Skeleton) {
      // Spine and ribs.
      m.rect({-0.035f, 0.0f}, {0.035f, 0.62f}, kInk);
      // A smaller bone rectangle over the ink one leaves a rim of 0.013 at the sides, which serves
      // as the outline. The arm and leg bones use the same method.
      m.rect({-0.022f, 0.01f}, {0.022f, 0.61f}, kBone);
      for (int i = 0; i < 4; ++i) {
        // The ribs sit at 0.28, 0.36, 0.44 and 0.52. Their ink strokes are 0.06 wide, so the 0.08
        // step leaves narrow gaps between them.
        float y = 0.28f + i * 0.08f;
        std::vector<Vec2> rib = {{-0.17f, y - 0.03f}, {-0.02f, y + 0.02f}, {0.15f, y - 0.02f}};
        m.stroke(rib, 0.06f, kInk, false);
        m.stroke(rib, 0.035f, kBone, false);
      }
      shape(m, {{-0.16f, -0.02f}, {0.16f, -0.02f}, {0.12f, 0.1f}, {-0.12f, 0.1f}}, kBone);  // pelvis
      return;
    }
    Color shirt = shirtOf(look);
    Color skin = skinOf(look);
    // Torn shirt over a hunched trunk; the belly shows through a rip.
    std::vector<Vec2> trunk = {{-0.19f, 0.0f}, {0.17f, 0.0f}, {0.2f, 0.3f}, {0.16f, 0.62f},
                               {-0.14f, 0.64f}, {-0.2f, 0.34f}};
    shapeGradient(m, trunk, shirt, shade(shirt, 0.7f));
    shape(m, {{-0.08f, 0.12f}, {0.06f, 0.08f}, {0.1f, 0.22f}, {0.0f, 0.3f}, {-0.1f, 0.24f}}, skin, 0.025f);
    m.polygon({{-0.04f, 0.16f}, {0.04f, 0.15f}, {0.02f, 0.21f}}, kWound);
    // Ragged hem.
    m.polygon({{-0.19f, 0.0f}, {-0.12f, -0.07f}, {-0.06f, 0.0f}, {0.02f, -0.08f}, {0.09f, 0.0f}, {0.15f, -0.06f},
               {0.17f, 0.0f}},
              shade(shirt, 0.65f));
    // Painted last to cover the seam between shirt and hem. The ragged tips reach down to -0.08
    // and still hang out below the waistband.
    m.rect({-0.19f, -0.02f}, {0.17f, 0.05f}, kTrousers);
  });
}

// The origin is at the base of the neck, not the middle of the head; the skull spans y = 0 to
// 0.34.
SpritePtr zombieHead(ZombieLook look) {
  return cached("zombie_head_" + lookKey(look), [look](MeshBuilder& m) {
    bool bone = look == ZombieLook::Skeleton;
    Color skin = bone ? kBone : skinOf(look);
    // Drawn before the skull, which overlaps its upper part.
    m.rect({-0.05f, -0.02f}, {0.05f, 0.06f}, bone ? kBone : shade(skin, 0.8f));  // neck
    auto skull = MeshBuilder::ellipsePoints({0.0f, 0.17f}, {0.15f, 0.17f}, 20);
    shapeGradient(m, skull, skin, shade(skin, 0.78f));
    // The face looks to -x, the way the zombie walks.
    if (bone) {
      m.circle({-0.07f, 0.2f}, 0.045f, kInk, 10);
      m.circle({0.02f, 0.2f}, 0.04f, kInk, 10);
      m.triangle({-0.03f, 0.13f}, {-0.055f, 0.09f}, {-0.005f, 0.09f}, kInk);
      // Four dark slots 0.02 wide at a step of 0.035 leave strips of bone 0.015 wide between them,
      // which read as teeth.
      for (int i = 0; i < 4; ++i) m.rect({-0.1f + i * 0.035f, 0.03f}, {-0.08f + i * 0.035f, 0.065f}, kInk);
    } else {
      m.circle({-0.08f, 0.2f}, 0.04f, {0.95f, 0.92f, 0.6f, 1}, 10);  // sick yellow eye
      // Both pupils are shifted towards -x within their eyes, by 0.01 here and 0.008 in the other.
      m.circle({-0.09f, 0.2f}, 0.017f, kWound, 8);
      m.circle({0.0f, 0.21f}, 0.032f, {0.95f, 0.92f, 0.6f, 1}, 10);
      m.circle({-0.008f, 0.21f}, 0.014f, kWound, 8);
      m.polygon({{-0.13f, 0.09f}, {-0.03f, 0.07f}, {-0.05f, 0.11f}, {-0.12f, 0.12f}}, {0.25f, 0.05f, 0.05f, 1});
      m.polygon({{0.04f, 0.28f}, {0.11f, 0.25f}, {0.08f, 0.31f}}, kWound);  // a gash
      // Tufts of hair.
      m.polygon({{-0.1f, 0.31f}, {-0.06f, 0.37f}, {-0.02f, 0.33f}, {0.03f, 0.38f}, {0.07f, 0.32f}, {0.12f, 0.3f},
                 {0.0f, 0.3f}},
                {0.2f, 0.18f, 0.12f, 1});
    }
  });
}

// Hangs from the shoulder at the origin down along -y, with the hand centred at -0.6, so rotating
// the sprite about its origin swings the arm.
SpritePtr zombieArm(ZombieLook look) {
  return cached("zombie_arm_" + lookKey(look), [look](MeshBuilder& m) {
    if (look == ZombieLook::Skeleton) {
      m.rect({-0.04f, -0.58f}, {0.04f, 0.02f}, kInk);
      m.rect({-0.025f, -0.57f}, {0.025f, 0.01f}, kBone);
      m.circle({0.0f, -0.6f}, 0.05f, kInk, 8);
      m.circle({0.0f, -0.6f}, 0.035f, kBone, 8);
      return;
    }
    Color skin = skinOf(look);
    Color shirt = shirtOf(look);
    shape(m, {{-0.06f, -0.56f}, {0.06f, -0.56f}, {0.065f, 0.03f}, {-0.065f, 0.03f}}, skin);
    // Slightly wider than the arm and drawn over it, so the skin shows only below the slanted
    // cuff.
    shape(m, {{-0.075f, -0.22f}, {0.075f, -0.26f}, {0.075f, 0.05f}, {-0.075f, 0.05f}}, shirt);  // sleeve
    // The hand spans -0.67 to -0.53 and hides the square end of the arm at -0.56.
    shape(m, MeshBuilder::ellipsePoints({0.0f, -0.6f}, {0.065f, 0.07f}, 10), shade(skin, 0.9f));  // hand
  });
}

// Hangs from the hip at the origin, with the sole at -0.96, or -0.95 for a skeleton, so a figure's
// hip height depends on these numbers. Apart from the skeleton all looks draw the same leg, yet
// each has its own cache entry.
SpritePtr zombieLeg(ZombieLook look) {
  return cached("zombie_leg_" + lookKey(look), [look](MeshBuilder& m) {
    if (look == ZombieLook::Skeleton) {
      m.rect({-0.045f, -0.9f}, {0.045f, 0.02f}, kInk);
      m.rect({-0.03f, -0.89f}, {0.03f, 0.01f}, kBone);
      shape(m, {{-0.13f, -0.95f}, {0.05f, -0.95f}, {0.04f, -0.88f}, {-0.1f, -0.88f}}, kBone);
      return;
    }
    shapeGradient(m, {{-0.09f, -0.86f}, {0.08f, -0.86f}, {0.1f, 0.04f}, {-0.1f, 0.04f}}, kTrousers,
                  shade(kTrousers, 0.8f));
    m.polygon({{-0.09f, -0.5f}, {-0.02f, -0.46f}, {-0.07f, -0.4f}}, shade(kTrousers, 1.4f));  // patch
    // The shoe reaches 0.17 towards -x but only 0.08 behind, so the toe points the way the zombie
    // walks.
    shape(m, {{-0.17f, -0.96f}, {0.08f, -0.96f}, {0.08f, -0.85f}, {-0.12f, -0.85f}}, {0.18f, 0.13f, 0.1f, 1});
  });
}

SpritePtr zombieHat() {
  return cached("zombie_hat", [](MeshBuilder& m) {
    // A battered bowler: brim, crown and a band.
    shape(m, {{-0.22f, -0.02f}, {0.22f, -0.02f}, {0.2f, 0.03f}, {-0.2f, 0.03f}}, {0.2f, 0.16f, 0.12f, 1});
    // The full ellipse runs from -0.03 to 0.23 and would show beneath the brim. Only points at or
    // above 0.02 are kept, and that cut lies within the brim's own height.
    auto crown = MeshBuilder::ellipsePoints({0.0f, 0.1f}, {0.14f, 0.13f}, 16);
    std::vector<Vec2> top;
    for (Vec2 p : crown)
      if (p.y >= 0.02f) top.push_back(p);
    top.push_back({0.14f, 0.02f});
    top.push_back({-0.14f, 0.02f});
    shapeGradient(m, top, {0.32f, 0.26f, 0.2f, 1}, {0.2f, 0.16f, 0.12f, 1});
    m.rect({-0.14f, 0.03f}, {0.14f, 0.07f}, {0.5f, 0.1f, 0.08f, 1});
  });
}

// Runs from the origin up to length. The key truncates the length to hundredths, so 1.234 and
// 1.239 both become "rope_123" and share the sprite made first. The other sized sprites round
// their keys in the same way.
SpritePtr rope(float length) {
  return cached("rope_" + std::to_string(static_cast<int>(length * 100)), [length](MeshBuilder& m) {
    m.rect({-0.03f, 0.0f}, {0.03f, length}, kInk);
    m.rect({-0.018f, 0.0f}, {0.018f, length}, {0.68f, 0.56f, 0.35f, 1});
    // One twist mark every 0.12, starting at 0.05; a rope of length 1 gets eight.
    for (float y = 0.05f; y < length; y += 0.12f) m.rect({-0.018f, y}, {0.018f, y + 0.03f}, {0.5f, 0.4f, 0.25f, 1});
  });
}

// The post stands on the origin and the beam extends towards +x, ending 0.1 beyond arm.
SpritePtr gallows(float height, float arm) {
  return cached("gallows_" + std::to_string(static_cast<int>(height * 100)) + "_" +
                    std::to_string(static_cast<int>(arm * 100)),
                [height, arm](MeshBuilder& m) {
                  Color wood{0.42f, 0.3f, 0.18f, 1};
                  shape(m, box({-0.12f, 0.0f}, {0.12f, height}), wood);
                  shape(m, box({-0.12f, height - 0.22f}, {arm + 0.1f, height}), shade(wood, 1.1f));
                  // The brace has a fixed size, ending at x = 0.6 and 0.7 below the top. It stays
                  // under the beam only if arm is at least 0.5, and above the ground only if
                  // height is more than 0.7.
                  shape(m, {{0.1f, height - 0.22f}, {0.1f, height - 0.7f}, {0.6f, height - 0.22f}}, shade(wood, 0.9f));
                  shape(m, box({-0.45f, 0.0f}, {0.45f, 0.15f}), shade(wood, 0.8f));
                });
}

// Centred on the origin, unlike zombieTorso(), whose origin is at the hips. The head and limbs of
// this figure are centred too, so joints have to be offset from their middles.
SpritePtr figureTorso() {
  return cached("figure_torso", [](MeshBuilder& m) {
    Color wrap{0.86f, 0.82f, 0.7f, 1};
    shapeGradient(m, {{-0.18f, -0.3f}, {0.18f, -0.3f}, {0.2f, 0.3f}, {-0.2f, 0.3f}}, wrap, shade(wrap, 0.8f));
    for (int i = 0; i < 5; ++i) {
      // The bandage lines climb 0.06 from left to right. The last starts at 0.23 and ends at 0.29,
      // just inside the top edge at 0.3.
      float y = -0.25f + i * 0.12f;
      m.stroke({{-0.19f, y}, {0.19f, y + 0.06f}}, 0.02f, shade(wrap, 0.65f), false);
    }
  });
}

SpritePtr figureHead() {
  return cached("figure_head", [](MeshBuilder& m) {
    Color wrap{0.88f, 0.84f, 0.72f, 1};
    shapeGradient(m, MeshBuilder::ellipsePoints({0.0f, 0.0f}, {0.15f, 0.17f}, 18), wrap, shade(wrap, 0.8f));
    m.stroke({{-0.15f, 0.04f}, {0.15f, 0.08f}}, 0.02f, shade(wrap, 0.6f), false);
    m.stroke({{-0.15f, -0.07f}, {0.15f, -0.04f}}, 0.02f, shade(wrap, 0.6f), false);
    m.rect({-0.12f, -0.01f}, {0.02f, 0.03f}, kInk);  // the slit the eyes glow through
    // The glowing eyes are 0.03 high in a slit of 0.04, so a dark margin of 0.005 remains above
    // and below; they must be drawn after the slit.
    m.circle({-0.08f, 0.01f}, 0.015f, {1.0f, 0.35f, 0.1f, 1}, 8);
    m.circle({-0.02f, 0.01f}, 0.015f, {1.0f, 0.35f, 0.1f, 1}, 8);
  });
}

SpritePtr figureLimb(float length, float width) {
  return cached("figure_limb_" + std::to_string(static_cast<int>(length * 100)) + "_" +
                    std::to_string(static_cast<int>(width * 100)),
                [length, width](MeshBuilder& m) {
                  Color wrap{0.84f, 0.8f, 0.68f, 1};
                  float h = width / 2;
                  shapeGradient(m, box({-h, -length / 2}, {h, length / 2}), wrap, shade(wrap, 0.82f));
                  // The number of wraps follows from the length, so their spacing stays the same
                  // on short and long limbs. A limb of 0.6 gets four, at -0.22, -0.08, 0.06 and
                  // 0.2.
                  for (float y = -length / 2 + 0.08f; y < length / 2; y += 0.14f)
                    m.stroke({{-h, y}, {h, y + 0.05f}}, 0.018f, shade(wrap, 0.62f), false);
                });
}

// Stands on y = 0 with the seat's top at 0.48. The back is on the +x side, so someone sitting
// against it faces -x.
SpritePtr chair() {
  return cached("chair", [](MeshBuilder& m) {
    Color wood{0.45f, 0.3f, 0.17f, 1};
    shape(m, box({-0.3f, 0.4f}, {0.3f, 0.48f}), wood);
    shape(m, box({-0.28f, 0.0f}, {-0.22f, 0.4f}), shade(wood, 0.8f));
    shape(m, box({0.22f, 0.0f}, {0.28f, 0.4f}), shade(wood, 0.8f));
    shape(m, box({0.22f, 0.48f}, {0.3f, 1.05f}), wood);
    shape(m, box({-0.0f, 0.85f}, {0.3f, 0.93f}), shade(wood, 0.9f));
  });
}

// A square of side s centred on the origin. The tape and the positions of the marks grow with s,
// but line widths are fixed, so small crates look more heavily drawn.
SpritePtr crate(float s) {
  return cached("crate_" + std::to_string(static_cast<int>(s * 100)), [s](MeshBuilder& m) {
    float h = s / 2;
    Color card{0.78f, 0.6f, 0.36f, 1};
    shapeGradient(m, box({-h, -h}, {h, h}), card, shade(card, 0.85f), 0.05f);
    m.rect({-h, -0.04f * s}, {h, 0.04f * s}, {0.62f, 0.48f, 0.26f, 1});  // tape
    m.stroke({{-h * 0.5f, h * 0.55f}, {h * 0.2f, h * 0.55f}}, 0.03f, shade(card, 0.6f), false);
    m.stroke({{-h * 0.5f, h * 0.4f}, {h * 0.0f, h * 0.4f}}, 0.03f, shade(card, 0.6f), false);
  });
}

SpritePtr crateWood(float s) {
  return cached("crate_wood_" + std::to_string(static_cast<int>(s * 100)), [s](MeshBuilder& m) {
    float h = s / 2, f = s * 0.12f;
    Color wood{0.72f, 0.5f, 0.28f, 1};
    shape(m, box({-h, -h}, {h, h}), shade(wood, 0.9f), 0.05f);
    for (int i = 0; i < 3; ++i) {
      // Spaces the board lines over the area inside the frame. For s = 1 the frame is 0.12 wide
      // and the lines lie at -0.38, about -0.127 and about 0.127.
      float y0 = -h + f + i * (s - 2 * f) / 3;
      m.stroke({{-h + f, y0}, {h - f, y0}}, 0.02f, shade(wood, 0.55f), false);
    }
    // Frame and the diagonal brace.
    m.stroke(box({-h + f / 2, -h + f / 2}, {h - f / 2, h - f / 2}), f, wood, true);
    // The brace runs between the inner corners of the frame. The ink line that follows is drawn
    // over its ends, so it looks set into the frame.
    m.stroke({{-h + f, -h + f}, {h - f, h - f}}, f, wood, false);
    m.stroke(box({-h + f, -h + f}, {h - f, h - f}), 0.025f, kInk, true);
    for (Vec2 c : {Vec2{-h + f / 2, -h + f / 2}, Vec2{h - f / 2, -h + f / 2}, Vec2{h - f / 2, h - f / 2},
                   Vec2{-h + f / 2, h - f / 2}})
      m.circle(c, 0.025f, kInk, 6);
  });
}

SpritePtr crateHard(float s) {
  return cached("crate_hard_" + std::to_string(static_cast<int>(s * 100)), [s](MeshBuilder& m) {
    float h = s / 2, f = s * 0.1f;
    Color wood{0.42f, 0.27f, 0.15f, 1};
    Color iron{0.38f, 0.4f, 0.44f, 1};
    shapeGradient(m, box({-h, -h}, {h, h}), wood, shade(wood, 0.75f), 0.05f);
    for (int i = 1; i < 4; ++i) {
      // Divides the full height into four boards; for s = 1 the joints are at -0.25, 0 and 0.25.
      // They run to the edges because the iron frame is painted over their ends.
      float y = -h + i * s / 4;
      m.stroke({{-h, y}, {h, y}}, 0.025f, shade(wood, 0.5f), false);
    }
    m.stroke(box({-h + f / 2, -h + f / 2}, {h - f / 2, h - f / 2}), f, iron, true);
    m.stroke(box({-h + f, -h + f}, {h - f, h - f}), 0.02f, kInk, true);
    // Two columns of three rivets, placed on the centre line of the iron frame.
    for (float x : {-h + f / 2, h - f / 2})
      for (float y : {-h + f / 2, 0.0f, h - f / 2}) m.circle({x, y}, 0.03f, shade(iron, 0.6f), 6);
  });
}

SpritePtr plank(float length) {
  return cached("plank_" + std::to_string(static_cast<int>(length * 100)), [length](MeshBuilder& m) {
    Color wood{0.7f, 0.5f, 0.28f, 1};
    // The corners are uneven on purpose of shape: the right end is cut back by 0.05 at the top and
    // the left by 0.03. The thinner outline suits a board only 0.1 thick.
    shape(m, {{-length / 2, -0.05f}, {length / 2, -0.04f}, {length / 2 - 0.05f, 0.05f}, {-length / 2 + 0.03f, 0.05f}},
          wood, 0.025f);
  });
}

SpritePtr tntBox(float s) {
  return cached("tnt_" + std::to_string(static_cast<int>(s * 100)), [s](MeshBuilder& m) {
    float h = s / 2;
    Color red{0.8f, 0.12f, 0.08f, 1};
    shapeGradient(m, box({-h, -h}, {h, h}), red, shade(red, 0.7f), 0.05f);
    // Hazard band with black and yellow stripes.
    m.rect({-h, -h * 0.25f}, {h, h * 0.25f}, {0.95f, 0.78f, 0.1f, 1});
    for (float x = -h; x < h; x += s / 5) {
      // Each stripe leans right by a tenth of s. With s = 1 the first covers -0.5 to -0.4 at the
      // bottom and -0.4 to -0.3 at the top. The min() calls hold the corners at the right edge, so
      // rounding in the running x cannot push a stripe outside the box.
      float x1 = std::min(x + s / 10, h), x2 = std::min(x + s / 5, h);
      m.quad({x, -h * 0.25f}, {x1, -h * 0.25f}, {x2, h * 0.25f}, {std::min(x + s / 10, h), h * 0.25f}, kInk, kInk,
             kInk, kInk);
      (void)x2;
    }
    m.stroke(box({-h, -h * 0.25f}, {h, h * 0.25f}), 0.03f, kInk, true);
    // Dynamite sticks with a fuse on top.
    for (int i = 0; i < 3; ++i) {
      float x = -h * 0.5f + i * h * 0.5f;
      shape(m, box({x - 0.07f * s, h * 0.35f}, {x + 0.07f * s, h * 0.9f}), {0.9f, 0.25f, 0.18f, 1}, 0.025f);
    }
    m.stroke({{0.0f, h * 0.9f}, {0.05f * s, h * 1.05f}, {0.12f * s, h * 1.12f}}, 0.03f, kInk, false);
    // The fuse and spark rise above the box, so the picture is taller than s: for s = 1 the spark
    // reaches about 0.6 while the box ends at 0.5.
    m.circle({0.12f * s, h * 1.12f}, 0.04f, {1.0f, 0.8f, 0.2f, 1}, 8);
    m.stroke(box({-h * 0.6f, -h * 0.85f}, {h * 0.6f, -h * 0.45f}), 0.03f, {0.95f, 0.9f, 0.8f, 1}, true);
  });
}

SpritePtr brick(float w, float hgt) {
  return cached("brick_" + std::to_string(static_cast<int>(w * 100)) + "_" + std::to_string(static_cast<int>(hgt * 100)),
                [w, hgt](MeshBuilder& m) {
                  Color b{0.66f, 0.28f, 0.2f, 1};
                  shapeGradient(m, box({-w / 2, -hgt / 2}, {w / 2, hgt / 2}), shade(b, 1.1f), shade(b, 0.85f), 0.03f);
                  // A highlight just under the top edge. Its fixed insets of 0.04 and 0.08 need a
                  // brick wider than 0.12.
                  m.rect({-w / 2 + 0.04f, hgt / 2 - 0.06f}, {w / 2 - 0.08f, hgt / 2 - 0.035f}, shade(b, 1.3f));
                });
}

SpritePtr barrel(float w, float hgt) {
  return cached("barrel_" + std::to_string(static_cast<int>(w * 100)), [w, hgt](MeshBuilder& m) {
    Color b{0.55f, 0.36f, 0.2f, 1};
    shapeGradient(m, {{-w / 2, -hgt / 2}, {w / 2, -hgt / 2}, {w / 2 + 0.04f, 0}, {w / 2, hgt / 2}, {-w / 2, hgt / 2},
                      {-w / 2 - 0.04f, 0}},
                  b, shade(b, 0.75f));
    // The hoops reach 0.02 past the nominal width because the sides bulge, by 0.04 at mid-height.
    for (float y : {-hgt * 0.32f, hgt * 0.32f}) m.rect({-w / 2 - 0.02f, y - 0.035f}, {w / 2 + 0.02f, y + 0.035f}, {0.3f, 0.3f, 0.32f, 1});
  });
}

SpritePtr bloodDrop() {
  return cached("blood_drop", [](MeshBuilder& m) {
    m.circle({0, 0}, 0.06f, {0.62f, 0.02f, 0.02f, 1}, 8);
    m.circle({-0.015f, 0.015f}, 0.02f, {0.85f, 0.25f, 0.2f, 1}, 6);
  });
}

SpritePtr bloodSplat() {
  return cached("blood_splat", [](MeshBuilder& m) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 14; ++i) {
      float a = i * 2 * kPi / 14;
      // Odd points lie nearer the centre than even ones, and the sine varies each by up to 20%, so
      // the blot is irregular yet the same on every run. Point 0 has radius 0.36 and point 1 about
      // 0.25.
      float r = (i % 2 ? 0.22f : 0.36f) * (1 + 0.2f * std::sin(i * 2.3f));
      pts.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    m.polygon(pts, {0.55f, 0.02f, 0.03f, 0.9f});
    m.circle({0.05f, 0.03f}, 0.12f, {0.7f, 0.05f, 0.05f, 0.9f}, 12);
  });
}

SpritePtr flameTongue() {
  return cached("flame", [](MeshBuilder& m) {
    // The base is at y = -0.1 and the tip at 0.36, so scaling about the origin makes the flame
    // grow mostly upwards.
    m.polygonGradient({{-0.16f, -0.1f}, {0.16f, -0.1f}, {0.1f, 0.12f}, {0.0f, 0.36f}, {-0.1f, 0.12f}},
                      {1.0f, 0.85f, 0.2f, 0.95f}, {1.0f, 0.35f, 0.05f, 0.95f});
    m.polygon({{-0.07f, -0.08f}, {0.07f, -0.08f}, {0.0f, 0.14f}}, {1.0f, 0.95f, 0.6f, 1});
  });
}

SpritePtr smokePuff() {
  // Both colours share the same grey and only alpha falls to 0, so the rim fades out without a
  // tint.
  return cached("smoke", [](MeshBuilder& m) { m.radialGradient({0, 0}, 0.3f, {0.3f, 0.3f, 0.3f, 0.6f}, {0.3f, 0.3f, 0.3f, 0}); });
}

SpritePtr ember() {
  return cached("ember", [](MeshBuilder& m) { m.circle({0, 0}, 0.035f, {1.0f, 0.7f, 0.2f, 1}, 6); });
}

SpritePtr blastFlash() {
  return cached("blast", [](MeshBuilder& m) {
    m.radialGradient({0, 0}, 1.0f, {1.0f, 0.95f, 0.6f, 1}, {1.0f, 0.45f, 0.05f, 0});
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
      float a = i * 2 * kPi / 16;
      // Sixteen alternating points make eight spikes. The inner corners at 0.35 lie outside the
      // pale core of 0.3 drawn afterwards, and the whole star stays inside the glow of radius 1.
      float r = i % 2 ? 0.35f : 0.7f;
      star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    m.polygon(star, {1.0f, 0.85f, 0.3f, 0.9f});
    m.circle({0, 0}, 0.3f, {1, 1, 0.85f, 1}, 16);
  });
}

SpritePtr campfireLogs() {
  return cached("campfire", [](MeshBuilder& m) {
    Color wood{0.38f, 0.24f, 0.12f, 1};
    shape(m, {{-0.5f, -0.05f}, {0.45f, 0.18f}, {0.42f, 0.28f}, {-0.53f, 0.05f}}, wood);
    // The first log mirrored in x and darkened, lying across it. The stones come last so that they
    // stand in front of both.
    shape(m, {{0.5f, -0.05f}, {-0.45f, 0.18f}, {-0.42f, 0.28f}, {0.53f, 0.05f}}, shade(wood, 0.85f));
    for (int i = 0; i < 5; ++i) m.circle({-0.4f + i * 0.2f, -0.06f}, 0.07f, {0.45f, 0.45f, 0.45f, 1}, 8);
  });
}

// Points towards +x, with the origin where the mount meets the receiver. The muzzle ends at (0.9,
// 0.1), the point a flash or shell has to start from to line up with the barrel.
SpritePtr gunBody() {
  return cached("gun", [](MeshBuilder& m) {
    Color steel{0.3f, 0.32f, 0.36f, 1};
    shape(m, box({-0.1f, -0.08f}, {0.1f, 0.0f}), shade(steel, 0.8f));        // mount
    shapeGradient(m, box({-0.3f, 0.0f}, {0.25f, 0.2f}), shade(steel, 1.3f), steel);  // receiver
    shape(m, box({0.25f, 0.05f}, {0.85f, 0.15f}), shade(steel, 0.9f));       // barrel
    shape(m, box({0.8f, 0.03f}, {0.9f, 0.17f}), shade(steel, 0.7f));
    shape(m, box({-0.2f, 0.2f}, {0.05f, 0.28f}), {0.5f, 0.42f, 0.12f, 1});  // ammo box lid
  });
}

// The origin is at the muzzle and the flame extends along +x to 0.55. The two side spikes mirror
// each other in y, so the flash looks the same if flipped.
SpritePtr muzzleFlash() {
  return cached("muzzle", [](MeshBuilder& m) {
    m.radialGradient({0.2f, 0}, 0.3f, {1, 0.95f, 0.7f, 1}, {1, 0.6f, 0.1f, 0});
    m.polygon({{0, -0.08f}, {0.55f, 0}, {0, 0.08f}}, {1, 0.9f, 0.4f, 1});
    m.polygon({{0.05f, -0.04f}, {0.25f, -0.2f}, {0.15f, 0.0f}}, {1, 0.75f, 0.2f, 1});
    m.polygon({{0.05f, 0.04f}, {0.25f, 0.2f}, {0.15f, 0.0f}}, {1, 0.75f, 0.2f, 1});
  });
}

SpritePtr casing() {
  return cached("casing", [](MeshBuilder& m) {
    m.rect({-0.05f, -0.02f}, {0.05f, 0.02f}, {0.85f, 0.65f, 0.2f, 1});
    // Darkens the last 0.02 at the +x end, which makes the casing's two ends distinguishable as it
    // turns.
    m.rect({0.03f, -0.02f}, {0.05f, 0.02f}, {0.6f, 0.45f, 0.12f, 1});
  });
}

}  // namespace um::art
