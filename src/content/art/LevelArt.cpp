/*
 * Builds the level meshes: the ground, cut into chunks along its surface line, and the flags and
 * ramps that stand on it. The ground takes its colours from a GroundStyle and its scattered stones
 * and tufts from a hash of the position, so the same input gives the same picture. Within a mesh
 * later shapes cover earlier ones, which fixes the order dirt, topsoil, strata, stones, cliff
 * lines, grass. Nothing here caches a sprite: each call builds a new one, and the caller keeps it.
 */
#include "content/art/LevelArt.h"

#include <algorithm>
#include <string>

#include "platform/render/MeshBuilder.h"

namespace um {

namespace {
constexpr Color kInk = Color{0.09f, 0.08f, 0.1f, 1};

// A stable pseudo-random value per position, so the decorations never flicker between runs.
float hash01(float x, float salt) {
  // The large factor pushes the sine's low digits into the fraction, which is what looks random.
  // Subtracting the floor keeps negative values in range too: -0.25 becomes 0.75. Each salt gives
  // a separate series, so whether a stone appears does not decide its depth or size.
  float v = std::sin(x * 12.9898f + salt * 78.233f) * 43758.5453f;
  return v - std::floor(v);
}
}  // namespace

// The rows are filled by position, in the field order grass, grassDark, topsoil, dirtTop,
// dirtBottom, stone; reordering the struct means reordering every row. This table is separate from
// the one of the same name in um::art, which has four styles, so an index for one does not fit the
// other.
const GroundStyle& groundStyle(int index) {
  static const GroundStyle styles[kGroundStyleCount] = {
      // Meadow, desert, snow, graveyard night, red canyon, swamp.
      {Color::rgb8(110, 190, 60), Color::rgb8(70, 140, 40), Color::rgb8(120, 80, 46), Color::rgb8(150, 100, 60), Color::rgb8(80, 52, 34), Color::rgb8(130, 124, 118)},
      {Color::rgb8(236, 200, 110), Color::rgb8(200, 160, 80), Color::rgb8(214, 160, 90), Color::rgb8(222, 176, 104), Color::rgb8(160, 110, 64), Color::rgb8(180, 150, 110)},
      {Color::rgb8(244, 250, 255), Color::rgb8(190, 214, 236), Color::rgb8(120, 130, 150), Color::rgb8(140, 150, 170), Color::rgb8(70, 76, 96), Color::rgb8(150, 156, 170)},
      {Color::rgb8(70, 110, 70), Color::rgb8(40, 70, 46), Color::rgb8(60, 50, 56), Color::rgb8(74, 62, 70), Color::rgb8(30, 26, 34), Color::rgb8(100, 100, 110)},
      {Color::rgb8(214, 120, 70), Color::rgb8(170, 80, 50), Color::rgb8(160, 70, 44), Color::rgb8(190, 94, 56), Color::rgb8(100, 40, 30), Color::rgb8(150, 90, 70)},
      {Color::rgb8(100, 140, 60), Color::rgb8(60, 96, 40), Color::rgb8(70, 70, 40), Color::rgb8(86, 84, 50), Color::rgb8(40, 40, 26), Color::rgb8(110, 110, 90)},
  };
  // An index out of range picks the nearest end: -1 gives style 0 and 9 gives style 5.
  return styles[std::clamp(index, 0, kGroundStyleCount - 1)];
}

// Each piece is a surface line with x rising from point to point; one with fewer than two points
// yields no sprite. Chunks break only at points, so a chunk can be wider than chunkWidth. With
// points every 10 units and a width of 40, the first chunk ends at x = 40, and the second starts
// drawing again at 30.
std::vector<SpritePtr> groundChunkSprites(const std::vector<std::vector<Vec2>>& pieces, float bottom, int styleIndex,
                                          float chunkWidth) {
  const GroundStyle& st = groundStyle(styleIndex);
  std::vector<SpritePtr> out;
  int chunkNo = 0;
  for (const auto& piece : pieces) {
    size_t i = 0;
    while (i + 1 < piece.size()) {
      MeshBuilder mb;
      float startX = piece[i].x;
      std::vector<Vec2> topLine;
      // Each chunk repeats the last segment of the one before, so no seam shows where they meet.
      size_t j = i > 0 ? i - 1 : i;
      // chunkWidth must be above 0. Then the segment starting at i always passes the test, j ends
      // beyond i, and the outer loop moves forward.
      for (; j + 1 < piece.size() && piece[j].x - startX < chunkWidth; ++j) {
        Vec2 a = piece[j], b = piece[j + 1];
        // Dirt darkens with depth; a band of topsoil under the grass.
        // The dirt goes down to the level's bottom, as the collider does: a portrait window sees far
        // under the car.
        float da = bottom, db = bottom;
        mb.quad(a, {a.x, da}, {b.x, db}, b, st.dirtTop, st.dirtBottom, st.dirtBottom, st.dirtTop);
        // Lies over the dirt quad and fades 80% of the way to dirtTop at 0.9 below the surface,
        // which softens its lower edge.
        mb.quad(a, a + Vec2{0, -0.9f}, b + Vec2{0, -0.9f}, b, st.topsoil, Color::lerp(st.topsoil, st.dirtTop, 0.8f),
                Color::lerp(st.topsoil, st.dirtTop, 0.8f), st.topsoil);
        // Strata that follow the surface, so the dirt reads as layered earth.
        for (float depth : {2.6f, 5.4f}) {
          // Leaves out a band that would reach the bottom edge at the lower end of the segment.
          // The band at depth 2.6 needs more than 2.95 of ground there.
          if (std::min(a.y, b.y) - depth - 0.35f <= bottom) continue;
          Color band = Color::lerp(st.dirtTop, st.dirtBottom, 0.35f + depth * 0.06f);
          mb.quad(a + Vec2{0, -depth}, a + Vec2{0, -depth - 0.35f}, b + Vec2{0, -depth - 0.35f}, b + Vec2{0, -depth}, band, band,
                  band, band);
        }
        topLine.push_back(a);
        // Stones and bones in the dirt.
        float x = (a.x + b.x) / 2;
        // One draw per segment, at its middle, so about 18% of the segments get a stone and a more
        // finely divided line gets more of them. In a repeated segment the hash gives the same
        // stone in the same place.
        if (hash01(x, 1) < 0.18f) {
          // Reaches at most halfway down from the surface, plus 1.6. With a.y 10 above the bottom
          // and a hash of 0.5 the depth is 1.6 + 0.5 * 5 = 4.1.
          float depth = 1.6f + hash01(x, 2) * std::max(0.5f, (a.y - bottom) * 0.5f);
          float r = 0.18f + hash01(x, 3) * 0.35f;
          Vec2 c{x, (a.y + b.y) / 2 - depth};
          if (c.y - r > bottom) {
            mb.polygon(MeshBuilder::ellipsePoints(c, {r * 1.4f, r}, 10), st.stone);
            mb.polygon(MeshBuilder::ellipsePoints(c + Vec2{-r * 0.3f, r * 0.3f}, {r * 0.5f, r * 0.3f}, 8),
                       Color::lerp(st.stone, Color::white(), 0.3f));
          }
        }
      }
      // The loop stores only the left end of each segment, so the last point is added here.
      topLine.push_back(piece[j]);
      if (j == piece.size() - 1) {
        // The piece's end: a rocky cliff edge.
        mb.stroke({piece[j], {piece[j].x, bottom}}, 0.12f, kInk, false);
      }
      // Only a piece's first chunk has i at 0, so inner chunk borders get no cliff line. This has
      // to run before i moves on to j.
      if (i == 0) mb.stroke({piece[0], {piece[0].x, bottom}}, 0.12f, kInk, false);
      // Grass: a thick band along the top with a dark lip and tufts.
      std::vector<Vec2> grassTop, grassLow;
      for (Vec2 p : topLine) grassTop.push_back(p + Vec2{0, 0.08f});
      for (Vec2 p : topLine) grassLow.push_back(p + Vec2{0, -0.28f});
      for (size_t k = 0; k + 1 < topLine.size(); ++k)
        mb.quad(grassTop[k], grassLow[k], grassLow[k + 1], grassTop[k + 1], st.grass, st.grassDark, st.grassDark, st.grass);
      mb.stroke(grassTop, 0.07f, Color::lerp(st.grassDark, kInk, 0.5f), false);
      for (size_t k = 0; k + 1 < topLine.size(); ++k) {
        // The tuft stands 0.3 to the right of the point, and that same x feeds the hash, so a
        // repeated segment grows the same tuft.
        float x = topLine[k].x + 0.3f;
        if (hash01(x, 4) < 0.35f) {
          Vec2 base = topLine[k] + Vec2{0.3f, 0.05f};
          mb.triangle(base + Vec2{-0.12f, 0}, base + Vec2{0.12f, 0}, base + Vec2{0.02f, 0.32f + hash01(x, 5) * 0.2f}, st.grassDark);
        }
      }
      out.push_back(mb.build("ground " + std::to_string(chunkNo++)));
      // The next chunk begins at the point where this one stopped.
      i = j;
    }
  }
  return out;
}

SpritePtr finishFlagSprite() {
  MeshBuilder mb;
  mb.rect({-0.08f, 0}, {0.08f, 5.2f}, Color::rgb8(230, 230, 236));
  mb.stroke({{-0.08f, 0}, {-0.08f, 5.2f}, {0.08f, 5.2f}, {0.08f, 0}}, 0.04f, kInk, true);
  mb.circle({0, 5.3f}, 0.16f, Color::rgb8(250, 210, 40));
  // A chequered flag, 6 by 4 squares.
  const float s = 0.4f;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      // The sine depends on the column alone, so a column moves as a whole and its four squares
      // stay flush.
      Vec2 o{0.08f + c * s, 5.1f - (r + 1) * s + std::sin(static_cast<float>(c) * 0.9f) * 0.08f};
      mb.rect(o, o + Vec2{s, s}, (r + c) % 2 ? kInk : Color::white());
    }
  mb.stroke({{0.08f, 5.1f}, {0.08f + 6 * s, 5.1f}, {0.08f + 6 * s, 5.1f - 4 * s}, {0.08f, 5.1f - 4 * s}}, 0.05f, kInk, true);
  // A banner over the track.
  mb.rect({-6.0f, 6.0f}, {0.1f, 6.8f}, Color::rgb8(200, 30, 40));
  mb.stroke({{-6.0f, 6.0f}, {0.1f, 6.0f}, {0.1f, 6.8f}, {-6.0f, 6.8f}}, 0.06f, kInk, true);
  mb.rect({-6.1f, 0}, {-5.9f, 6.8f}, Color::rgb8(230, 230, 236));
  // Five yellow blocks at a pitch of 1.15, the last one ending at x = -0.4, inside the banner.
  for (int i = 0; i < 5; ++i) mb.rect({-5.6f + i * 1.15f, 6.2f}, {-5.0f + i * 1.15f, 6.6f}, Color::rgb8(250, 220, 60));
  return mb.build("finish flag");
}

SpritePtr startFlagSprite() {
  MeshBuilder mb;
  mb.rect({-0.07f, 0}, {0.07f, 3.6f}, Color::rgb8(120, 84, 50));
  mb.polygon({{0.07f, 3.6f}, {1.6f, 3.25f}, {0.07f, 2.9f}}, Color::rgb8(60, 200, 80));
  mb.stroke({{0.07f, 3.6f}, {1.6f, 3.25f}, {0.07f, 2.9f}}, 0.05f, kInk, true);
  // A warning sign beside it.
  mb.rect({1.9f, 0}, {2.05f, 1.6f}, Color::rgb8(120, 84, 50));
  mb.polygon({{1.3f, 1.4f}, {2.65f, 1.4f}, {1.975f, 2.55f}}, Color::rgb8(250, 200, 40));
  mb.stroke({{1.3f, 1.4f}, {2.65f, 1.4f}, {1.975f, 2.55f}}, 0.06f, kInk, true);
  // A bar and a dot form the exclamation mark on the sign.
  mb.rect({1.94f, 1.72f}, {2.01f, 2.2f}, kInk);
  mb.circle({1.975f, 1.58f}, 0.05f, kInk);
  return mb.build("start flag");
}

SpritePtr rampSprite(float length, float height) {
  MeshBuilder mb;
  // Struts under the deck, then the deck of planks.
  for (float x = length * 0.25f; x < length; x += length * 0.25f) {
    float y = height * x / length;
    mb.rect({x - 0.08f, 0}, {x + 0.08f, y}, Color::rgb8(110, 74, 44));
  }
  mb.stroke({{length * 0.25f, 0}, {length, height}}, 0.1f, Color::rgb8(96, 64, 40), false);
  mb.rect({length - 0.12f, 0}, {length, height}, Color::rgb8(110, 74, 44));
  // The slope turned a quarter turn, scaled to the deck's thickness of 0.22. For length 4 and
  // height 3 it is (-0.132, 0.176). The deck lies on the upper side of the line from the origin to
  // (length, height).
  Vec2 up = Vec2{-height, length}.normalized() * 0.22f;
  mb.quad({0, 0}, {length, height}, Vec2{length, height} + up, up, Color::rgb8(196, 146, 86), Color::rgb8(196, 146, 86),
          Color::rgb8(222, 176, 110), Color::rgb8(222, 176, 110));
  // Eight seams, from t = 0.1 to 0.94, divide the deck into planks whatever its length.
  for (float t = 0.1f; t < 1.0f; t += 0.12f) {
    Vec2 p{length * t, height * t};
    mb.stroke({p, p + up}, 0.04f, Color::rgb8(120, 84, 50), false);
  }
  mb.stroke({{0, 0}, {length, height}, Vec2{length, height} + up, up}, 0.05f, kInk, true);
  return mb.build("ramp");
}

}  // namespace um
