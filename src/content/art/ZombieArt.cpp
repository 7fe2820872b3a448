/*
 * Builds the body parts of three zombie variants, to be assembled and hinged elsewhere.
 * zombieParts() makes all variants on its first call and then returns references into that static
 * table. For each variant make() draws head, torso and hat itself and leaves the four limb pieces
 * to limb(), taking most colours from a Look. The joint offsets in ZombieParts keep their default
 * values, so the drawings must stay in proportion to them.
 */
#include "content/art/ZombieArt.h"

#include "content/art/ArtKit.h"

namespace um::art {
namespace {

using namespace palette;

// Filled by position in zombieParts(). All fields are of one type, so reordering them would swap
// colours without a compile error.
struct Look {
  Color skin, skinDark, shirt, pants, hair;
};

// Draws from the joint at the origin down to y = -len. The kind picks the ending: 0 leaves it
// plain, 1 adds a hand, 2 a boot; end colours only the hand or boot.
SpritePtr limb(float len, float r, Color c, Color end, int kind, const char* name) {
  MeshBuilder mb;
  outlined(mb, capsulePoints({0, 0}, {0, -len}, r), c, 0.05f);
  if (kind == 1) {  // hand with stubby fingers
    outlinedCircle(mb, {0, -len - 0.02f}, r * 1.15f, end, 0.05f);
    for (int i = 0; i < 3; ++i)
      mb.polygon(capsulePoints({-0.04f + i * 0.04f, -len - 0.05f}, {-0.05f + i * 0.045f, -len - 0.14f}, 0.02f, 3), end);
  } else if (kind == 2) {  // boot pointing -x
    outlined(mb, MeshBuilder::roundedRectPoints({-0.2f, -len - 0.1f}, {0.08f, -len + 0.06f}, 0.06f), end, 0.05f);
  }
  shine(mb, {-r * 0.35f, -len * 0.3f}, {r * 0.25f, len * 0.25f}, 0.18f);
  return mb.build(name);
}

ZombieParts make(const Look& k, int variant) {
  ZombieParts z;
  {
    MeshBuilder mb;
    // neck stump, then a lumpy head
    mb.rect({-0.07f, -0.3f}, {0.07f, -0.18f}, k.skinDark);
    std::vector<Vec2> head = MeshBuilder::ellipsePoints({0, 0}, {0.24f, 0.27f}, 20);
    // Moves one of the twenty outline points before the head is drawn, so the skull is slightly
    // uneven.
    head[5].y += 0.02f;
    outlined(mb, head, k.skin, 0.06f);
    mb.polygon(MeshBuilder::ellipsePoints({0.06f, -0.1f}, {0.16f, 0.1f}, 12), withAlpha(k.skinDark, 0.5f));
    // hair: a few tufts on top
    for (int i = 0; i < 4; ++i)
      mb.triangle({-0.18f + i * 0.1f, 0.2f}, {-0.08f + i * 0.1f, 0.2f}, {-0.15f + i * 0.11f, 0.34f + 0.04f * (i % 2)}, k.hair);
    // eyes: one big, one small, looking the way they walk (-x)
    outlinedCircle(mb, {-0.1f, 0.04f}, 0.075f, eye, 0.03f);
    outlinedCircle(mb, {0.06f, 0.06f}, 0.055f, eye, 0.03f);
    // The pupils sit off centre towards -x, by 0.02 in the big eye and 0.015 in the small one,
    // which gives the gaze its direction.
    mb.circle({-0.12f, 0.03f}, 0.03f, blood, 8).circle({0.045f, 0.055f}, 0.022f, blood, 8);
    // jagged mouth
    mb.polygon({{-0.16f, -0.1f}, {0.02f, -0.08f}, {0.04f, -0.15f}, {-0.14f, -0.17f}}, ink);
    mb.triangle({-0.12f, -0.1f}, {-0.09f, -0.1f}, {-0.105f, -0.14f}, white).triangle({-0.04f, -0.09f}, {-0.01f, -0.09f}, {-0.025f, -0.13f}, white);
    // a stitched scar
    mb.stroke({{0.1f, 0.18f}, {0.2f, 0.02f}}, 0.02f, ink, false);
    for (int i = 0; i < 3; ++i) {
      // The stitches cross the scar at 20%, 50% and 80% of its length. The middle one is centred
      // on (0.15, 0.1), and the offsets below run almost at right angles to the scar.
      Vec2 c = Vec2::lerp({0.1f, 0.18f}, {0.2f, 0.02f}, 0.2f + i * 0.3f);
      mb.stroke({c + Vec2{-0.035f, -0.02f}, c + Vec2{0.035f, 0.02f}}, 0.015f, ink, false);
    }
    z.head = mb.build("zombie head");
  }
  {
    MeshBuilder mb;
    std::vector<Vec2> shirt{{-0.25f, -0.35f}, {0.25f, -0.35f}, {0.27f, 0.28f}, {0.16f, 0.36f}, {-0.16f, 0.36f}, {-0.27f, 0.28f}};
    outlined(mb, shirt, k.shirt, 0.06f);
    // torn hem and a rip showing skin
    for (int i = 0; i < 5; ++i) mb.triangle({-0.25f + i * 0.1f, -0.35f}, {-0.15f + i * 0.1f, -0.35f}, {-0.2f + i * 0.1f, -0.26f}, k.skinDark);
    mb.polygon({{0.02f, 0.0f}, {0.14f, 0.06f}, {0.1f, -0.12f}}, k.skin);
    mb.stroke({{0.02f, 0.0f}, {0.14f, 0.06f}, {0.1f, -0.12f}}, 0.02f, ink, true);
    mb.rect({-0.25f, -0.35f}, {0.25f, -0.28f}, k.pants);  // belt line
    mb.polygon(MeshBuilder::ellipsePoints({-0.12f, 0.15f}, {0.05f, 0.04f}, 8), withAlpha(blood, 0.8f));
    shine(mb, {-0.14f, 0.2f}, {0.06f, 0.1f}, 0.18f);
    // Starts at y = -0.28, where the belt ends, and stops just short of the collar at 0.36.
    if (variant == 1) mb.rect({-0.03f, -0.28f}, {0.03f, 0.34f}, white);  // a tie gone grey
    z.torso = mb.build("zombie torso");
  }
  z.upperArm = limb(0.32f, 0.075f, k.shirt, k.skin, 0, "zombie upper arm");
  z.lowerArm = limb(0.3f, 0.065f, k.skin, k.skin, 1, "zombie lower arm");
  z.thigh = limb(0.36f, 0.085f, k.pants, k.pants, 0, "zombie thigh");
  z.shin = limb(0.36f, 0.075f, k.pants, rubber, 2, "zombie shin");
  {
    MeshBuilder mb;
    // Any variant other than 0 and 1 takes the last colour, so a fourth variant would share the
    // third one's hat.
    Color hatC = variant == 0 ? Color::rgb8(70, 60, 52) : variant == 1 ? Color::rgb8(40, 40, 48) : Color::rgb8(200, 60, 40);
    outlined(mb, MeshBuilder::roundedRectPoints({-0.32f, -0.03f}, {0.32f, 0.04f}, 0.02f), hatC, 0.05f);
    outlined(mb, MeshBuilder::roundedRectPoints({-0.18f, 0.0f}, {0.18f, variant == 1 ? 0.4f : 0.22f}, 0.05f), hatC, 0.05f);
    // The band starts at 0.04, the top of the brim, and has to follow the crown, which would
    // otherwise cover it.
    mb.rect({-0.18f, 0.04f}, {0.18f, 0.09f}, shade(hatC, 0.3f));
    z.hat = mb.build("zombie hat");
  }
  return z;
}

}  // namespace

const ZombieParts& zombieParts(int variant) {
  static const ZombieParts parts[kZombieVariants] = {
      make({zombieSkin, zombieSkinDark, zombieShirt, zombiePants, Color::rgb8(60, 44, 30)}, 0),
      make({Color::rgb8(168, 176, 120), Color::rgb8(124, 134, 88), Color::rgb8(180, 176, 168), Color::rgb8(52, 52, 62), Color::rgb8(30, 30, 30)}, 1),
      make({Color::rgb8(120, 170, 140), Color::rgb8(84, 128, 100), Color::rgb8(196, 90, 60), Color::rgb8(70, 86, 120), Color::rgb8(190, 120, 40)}, 2),
  };
  // An index outside the range gives the nearest variant: -1 yields variant 0 and 7 yields variant
  // 2.
  return parts[std::clamp(variant, 0, kZombieVariants - 1)];
}

}  // namespace um::art
