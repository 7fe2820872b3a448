/*
 * Draws the level editor's handles, bridge and wall pieces and tool icons from simple shapes
 * around the origin. Each public function builds its picture on the first call, keeps it in a
 * local static and hands out the same shared sprite from then on. The icons go through one small
 * helper that runs a drawing function on a fresh MeshBuilder. Shapes are painted in call order, so
 * details must come after the surface they lie on.
 */
#include "content/art/EditorArt.h"

#include "content/art/ArtKit.h"
#include <algorithm>
#include <tuple>

namespace um::art {

namespace {
constexpr Color kWhite = Color::rgb8(255, 255, 255);
constexpr Color kInk = Color::rgb8(30, 24, 36);
constexpr Color kPlank = Color::rgb8(176, 120, 66);
constexpr Color kPlankLight = Color::rgb8(206, 152, 90);
constexpr Color kPlankDark = Color::rgb8(112, 70, 38);
constexpr Color kIron = Color::rgb8(86, 90, 104);
constexpr Color kBrick = Color::rgb8(178, 74, 52);
constexpr Color kBrickLight = Color::rgb8(208, 104, 72);
constexpr Color kMortar = Color::rgb8(96, 80, 76);
}  // namespace

SpritePtr editorMarker() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    mb.circle({0, -0.04f}, 0.47f, Color::rgb8(0, 0, 0, 70));
    outlinedCircle(mb, {0, 0}, 0.42f, kWhite, 0.09f, kInk);
    mb.circle({0, 0}, 0.16f, Color::rgb8(255, 255, 255, 110));
    mb.ring({0, 0}, 0.26f, 0.05f, Color::rgb8(0, 0, 0, 60));
    shine(mb, {-0.12f, 0.14f}, {0.16f, 0.1f}, 0.5f);
    return mb.build("editor marker");
  }();
  return s;
}

SpritePtr bridgeMarker() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    outlinedRoundRect(mb, {-0.38f, -0.38f}, {0.38f, 0.38f}, 0.12f, kWhite, 0.08f, kInk);
    mb.ring({0, 0}, 0.18f, 0.07f, kIron);
    return mb.build("bridge marker");
  }();
  return s;
}

// Made to repeat sideways: four boards at a pitch of 3.7 / 4 = 0.925, and an even number, so that
// light and dark go on alternating from one tile to the next.
SpritePtr bridgeDeckTile() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    const float w = 3.7f, h = 0.9f;
    mb.rect({-w / 2, -h / 2}, {w / 2, h / 2}, kPlankDark);
    for (int i = 0; i < 4; ++i) {
      // Each board keeps 0.06 free on both sides. Gaps are therefore 0.12 wide, and the gap at the
      // seam between two tiles comes out the same.
      float x0 = -w / 2 + 0.06f + i * (w / 4), x1 = x0 + w / 4 - 0.12f;
      mb.rect({x0, -h / 2 + 0.1f}, {x1, h / 2 - 0.08f}, i % 2 ? kPlank : kPlankLight);
      mb.circle({x0 + 0.12f, h / 2 - 0.2f}, 0.045f, kIron, 6);
      mb.circle({x1 - 0.12f, h / 2 - 0.2f}, 0.045f, kIron, 6);
    }
    // The dark edges run the full width and fill exactly the strips the boards leave above and
    // below. There is no line at the left or right end, as it would show at every seam.
    mb.rect({-w / 2, h / 2 - 0.08f}, {w / 2, h / 2}, kInk);
    mb.rect({-w / 2, -h / 2}, {w / 2, -h / 2 + 0.1f}, kInk);
    // The bounds passed are the nominal tile size, which the repeat along the deck depends on;
    // keep them equal to w and h.
    forceBounds(mb, {-w / 2, -h / 2}, {w / 2, h / 2});
    return mb.build("bridge deck");
  }();
  return s;
}

SpritePtr bridgeEndPiece() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    // The last plank of the deck with the post that carries it; the outer end is +x.
    outlined(mb, {{0.95f, -2.4f}, {1.45f, -2.4f}, {1.4f, 0.5f}, {1.0f, 0.5f}}, kPlankDark, 0.07f, kInk);
    // Painted over the top of the post. Its height of 0.9 and its dark edges of 0.08 and 0.1 match
    // the deck tile, so the two line up; change them together.
    mb.rect({-2.1f, -0.45f}, {1.6f, 0.45f}, kPlankDark);
    mb.rect({-2.04f, -0.35f}, {1.54f, 0.37f}, kPlankLight);
    mb.rect({-2.1f, 0.37f}, {1.6f, 0.45f}, kInk);
    mb.rect({-2.1f, -0.45f}, {1.6f, -0.35f}, kInk);
    // The iron clamp covers the place where the post passes behind the deck.
    outlinedRoundRect(mb, {0.8f, -0.55f}, {1.6f, 0.55f}, 0.08f, kIron, 0.06f, kInk);
    mb.circle({1.2f, 0}, 0.09f, Color::rgb8(170, 176, 190), 8);
    return mb.build("bridge end");
  }();
  return s;
}

// Four rows at a pitch of 0.5 with bricks 0.4 high, which leaves joints of 0.1 where the mortar
// behind shows through.
SpritePtr brickWall() {
  static const SpritePtr s = [] {
    MeshBuilder mb;
    outlinedRoundRect(mb, {-1.5f, -1}, {1.5f, 1}, 0.05f, kMortar, 0.07f, kInk);
    for (int row = 0; row < 4; ++row) {
      float y0 = -1 + 0.06f + row * 0.5f;
      // Odd rows start half a brick further left, so the upright joints do not line up.
      float shift = row % 2 ? 0.5f : 0;
      for (float x = -1.5f - shift; x < 1.5f; x += 1.0f) {
        // Bricks are cut off at 1.44 to stay inside the frame. In an odd row the first starts at x
        // -2 and is cut to -1.44 .. -1.05, a half brick; slivers under 0.1 are dropped.
        float a = std::max(x + 0.05f, -1.44f), b = std::min(x + 0.95f, 1.44f);
        if (b - a < 0.1f) continue;
        // A fixed pattern rather than a random one: x is a multiple of 0.5, so x * 2 is whole, and
        // every third brick in a row is light. In row 0 the values are -3, -1 and 1, and just the
        // first divides by 3.
        mb.rect({a, y0}, {b, y0 + 0.4f}, (row + static_cast<int>(x * 2)) % 3 ? kBrick : kBrickLight);
      }
    }
    return mb.build("brick wall");
  }();
  return s;
}

namespace {
// Takes a plain function pointer, so the lambdas passed in must not capture anything.
SpritePtr icon(const char* name, void (*draw)(MeshBuilder&)) {
  MeshBuilder mb;
  draw(mb);
  return mb.build(name);
}
}  // namespace

SpritePtr iconAddPoint() {
  static const SpritePtr s = icon("icon add point", [](MeshBuilder& mb) {
    mb.stroke({{-0.45f, -0.2f}, {-0.1f, 0.05f}, {0.2f, -0.1f}, {0.45f, 0.1f}}, 0.08f, kWhite, false);
    mb.circle({-0.1f, 0.05f}, 0.12f, kWhite);
    mb.rect({0.12f, 0.2f}, {0.42f, 0.3f}, kWhite);
    mb.rect({0.22f, 0.1f}, {0.32f, 0.4f}, kWhite);
  });
  return s;
}

SpritePtr iconEraser() {
  static const SpritePtr s = icon("icon eraser", [](MeshBuilder& mb) {
    mb.polygon({{-0.42f, -0.05f}, {0.05f, 0.42f}, {0.42f, 0.05f}, {-0.05f, -0.42f}}, kWhite);
    mb.polygon({{-0.42f, -0.05f}, {-0.18f, 0.19f}, {0.19f, -0.18f}, {-0.05f, -0.42f}}, Color::rgb8(255, 255, 255, 140));
    mb.rect({-0.45f, -0.46f}, {0.45f, -0.4f}, kWhite);
  });
  return s;
}

// The lens sits up and left of the centre to leave room for the handle, and the plus is centred on
// the lens, not on the icon. Zoom out repeats these numbers without the upright bar, so keep the
// two in step.
SpritePtr iconZoomIn() {
  static const SpritePtr s = icon("icon zoom in", [](MeshBuilder& mb) {
    mb.ring({-0.08f, 0.08f}, 0.3f, 0.09f, kWhite);
    mb.stroke({{0.14f, -0.14f}, {0.42f, -0.42f}}, 0.14f, kWhite, false);
    mb.rect({-0.22f, 0.04f}, {0.06f, 0.12f}, kWhite);
    mb.rect({-0.12f, -0.06f}, {-0.04f, 0.22f}, kWhite);
  });
  return s;
}

SpritePtr iconZoomOut() {
  static const SpritePtr s = icon("icon zoom out", [](MeshBuilder& mb) {
    mb.ring({-0.08f, 0.08f}, 0.3f, 0.09f, kWhite);
    mb.stroke({{0.14f, -0.14f}, {0.42f, -0.42f}}, 0.14f, kWhite, false);
    mb.rect({-0.22f, 0.04f}, {0.06f, 0.12f}, kWhite);
  });
  return s;
}

// Draws a cross with four arrowheads, the sign for moving the view. The heads overlap the ends of
// the bars, and their corners are listed tip first, counterclockwise.
SpritePtr iconHand() {
  static const SpritePtr s = icon("icon hand", [](MeshBuilder& mb) {
    mb.stroke({{0, 0.45f}, {0, -0.45f}}, 0.09f, kWhite, false);
    mb.stroke({{-0.45f, 0}, {0.45f, 0}}, 0.09f, kWhite, false);
    for (auto [a, b, c] : {std::tuple{Vec2{0, 0.5f}, Vec2{-0.14f, 0.32f}, Vec2{0.14f, 0.32f}},
                           std::tuple{Vec2{0, -0.5f}, Vec2{0.14f, -0.32f}, Vec2{-0.14f, -0.32f}},
                           std::tuple{Vec2{0.5f, 0}, Vec2{0.32f, 0.14f}, Vec2{0.32f, -0.14f}},
                           std::tuple{Vec2{-0.5f, 0}, Vec2{-0.32f, -0.14f}, Vec2{-0.32f, 0.14f}}})
      mb.triangle(a, b, c, kWhite);
  });
  return s;
}

SpritePtr iconPlay() {
  static const SpritePtr s = icon("icon play", [](MeshBuilder& mb) {
    mb.polygon({{-0.28f, -0.4f}, {0.42f, 0}, {-0.28f, 0.4f}}, kWhite);
  });
  return s;
}

SpritePtr iconSave() {
  static const SpritePtr s = icon("icon save", [](MeshBuilder& mb) {
    mb.polygon(MeshBuilder::roundedRectPoints({-0.4f, -0.4f}, {0.4f, 0.4f}, 0.06f), kWhite);
    mb.rect({-0.22f, 0.12f}, {0.2f, 0.4f}, Color::rgb8(60, 60, 80));
    mb.rect({0.06f, 0.18f}, {0.14f, 0.34f}, kWhite);
    mb.rect({-0.26f, -0.32f}, {0.26f, -0.02f}, Color::rgb8(60, 60, 80));
  });
  return s;
}

SpritePtr iconTrash() {
  static const SpritePtr s = icon("icon trash", [](MeshBuilder& mb) {
    mb.polygon({{-0.3f, 0.22f}, {0.3f, 0.22f}, {0.24f, -0.44f}, {-0.24f, -0.44f}}, kWhite);
    mb.rect({-0.4f, 0.28f}, {0.4f, 0.36f}, kWhite);
    mb.rect({-0.1f, 0.36f}, {0.1f, 0.44f}, kWhite);
    for (float x : {-0.12f, 0.0f, 0.12f}) mb.rect({x - 0.025f, -0.34f}, {x + 0.025f, 0.12f}, Color::rgb8(60, 60, 80));
  });
  return s;
}

// Both directions are built on their first use here, one the mirror image of the other with the
// sign of x swapped, so a change to one shape belongs in both.
SpritePtr iconArrow(bool right) {
  static const SpritePtr r = icon("icon arrow right", [](MeshBuilder& mb) {
    mb.polygon({{-0.2f, -0.42f}, {0.3f, 0}, {-0.2f, 0.42f}, {-0.2f, 0.2f}, {0.04f, 0}, {-0.2f, -0.2f}}, kWhite);
  });
  static const SpritePtr l = icon("icon arrow left", [](MeshBuilder& mb) {
    mb.polygon({{0.2f, -0.42f}, {-0.3f, 0}, {0.2f, 0.42f}, {0.2f, 0.2f}, {-0.04f, 0}, {0.2f, -0.2f}}, kWhite);
  });
  return right ? r : l;
}

}  // namespace um::art
