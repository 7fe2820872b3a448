#include <SDL.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"

namespace um::test {
namespace {

TEST_F(RenderFixture, OffscreenFrameShowsAShapeAtItsPixels) {
  // A 2 x 2 unit red square centred at world (3, 1): pixels x 120..140, y 30..50.
  sprite(square(1, Color::red()), {3, 1, 0});
  Image img = frame();
  ASSERT_EQ(img.width, 200);
  ASSERT_EQ(img.height, 100);
  EXPECT_EQ(at(img, 130, 40), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(img, 121, 31), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(img, 138, 48), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(img, 118, 40), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(img, 142, 40), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(img, 130, 28), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(img, 130, 52), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(img, 5, 5), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderFixture, ClearColourComesFromTheMainCamera) {
  camera->backgroundColor = Color::rgb8(10, 200, 30);
  Image img = frame();
  EXPECT_EQ(at(img, 0, 0), (Rgba{10, 200, 30, 255}));
  EXPECT_EQ(at(img, 199, 99), (Rgba{10, 200, 30, 255}));
}

TEST_F(RenderFixture, ReadPixelsClipsToTheOutput) {
  sprite(square(1, Color::red()), {0, 0, 0});
  frame();
  Image part = device.readPixels(95, 45, 10, 10);
  ASSERT_EQ(part.width, 10);
  EXPECT_EQ(at(part, 5, 5), (Rgba{255, 0, 0, 255}));
  Image edge = device.readPixels(190, 90, 50, 50);
  EXPECT_EQ(edge.width, 10);
  EXPECT_EQ(edge.height, 10);
  EXPECT_TRUE(device.readPixels(300, 0, 10, 10).empty());
}

TEST_F(RenderFixture, SortingOrderThenDepthDecideWhatIsOnTop) {
  struct Case {
    int orderA;
    float zA;
    int orderB;
    float zB;
    bool aOnTop;
  } cases[] = {
      {1, 0, 0, 0, true},     // higher order on top, whatever was made first
      {0, 0, 1, 0, false},
      {0, -1, 0, 0, true},    // same order: nearer (smaller z) on top
      {0, 2, 0, 1, false},
      {5, 9, 4, -9, true},    // order wins over z
      {0, 0, 0, 0, false},    // full tie: the later one draws last
  };
  for (const auto& c : cases) {
    auto& a = sprite(square(1, Color::red()), {0, 0, c.zA}, Color::white(), c.orderA);
    auto& b = sprite(square(1, Color::rgb8(0, 0, 255)), {0, 0, c.zB}, Color::white(), c.orderB);
    Image img = frame();
    Rgba expect = c.aOnTop ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    EXPECT_EQ(at(img, 100, 50), expect) << c.orderA << "/" << c.zA << " vs " << c.orderB << "/" << c.zB;
    engine.activeScene().destroy(a.gameObject());
    engine.activeScene().destroy(b.gameObject());
    frame();
  }
}

TEST_F(RenderFixture, TintMultipliesAndAlphaBlends) {
  sprite(square(1, Color::rgb8(200, 100, 255)), {-5, 0, 0}, Color{0.5f, 1, 0, 1});
  sprite(square(1, Color::white()), {5, 0, 0}, Color{1, 1, 1, 0.5f});
  auto& hidden = sprite(square(1, Color::white()), {0, 0, 0}, Color{1, 1, 1, 0});
  (void)hidden;
  Image img = frame();
  Rgba tinted = at(img, 50, 50);
  EXPECT_NEAR(tinted.r, 100, 1);
  EXPECT_NEAR(tinted.g, 100, 1);
  EXPECT_EQ(tinted.b, 0);
  Rgba half = at(img, 150, 50);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(at(img, 100, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(RenderFixture, FlipMirrorsAboutThePivot) {
  // A square right of its pivot: flipped in x it lies left of the pivot.
  auto spr = MeshBuilder().rect({0, -1}, {2, 1}, Color::red()).build();
  auto& r = sprite(spr, {0, 0, 0});
  Image img = frame();
  EXPECT_EQ(at(img, 110, 50).r, 255);
  EXPECT_EQ(at(img, 90, 50).r, 0);
  r.flipX = true;
  img = frame();
  EXPECT_EQ(at(img, 110, 50).r, 0);
  EXPECT_EQ(at(img, 90, 50).r, 255);
}

TEST_F(RenderFixture, TiledSizeRepeatsThePattern) {
  // Tile: 1 x 1 unit, red left half, blue right half, pivot in the middle.
  MeshBuilder mb;
  mb.rect({-0.5f, -0.5f}, {0, 0.5f}, Color::red()).rect({0, -0.5f}, {0.5f, 0.5f}, Color::rgb8(0, 0, 255));
  auto& r = sprite(mb.build("stripe"), {0, 0, 0});
  r.drawMode = SpriteDrawMode::Tiled;
  r.size = {4.5f, 1};  // spans x -2.25 .. 2.25: four whole tiles and a red half tile
  Image img = frame();
  // Pixel columns: world x = (px - 100) / 10.
  for (int tile = 0; tile < 4; ++tile) {
    int left = 100 - 22 + tile * 10;  // tile starts at x = -2.25 + tile
    EXPECT_EQ(at(img, left + 2, 50).r, 255) << tile;
    EXPECT_EQ(at(img, left + 7, 50).b, 255) << tile;
  }
  EXPECT_EQ(at(img, 100 + 20, 50).r, 255);            // the cut half tile, red part
  EXPECT_EQ(at(img, 100 + 24, 50), (Rgba{0, 0, 0, 255}));  // beyond the drawn size
  EXPECT_EQ(at(img, 100, 56), (Rgba{0, 0, 0, 255}));  // above the one-unit height
}

TEST_F(RenderFixture, AWideTiledStripDrawsOnlyTheTilesInView) {
  // A parallax strip: 2000 units wide and changing width every frame, tile 1 x 1 of 2 triangles.
  auto& r = sprite(square(0.5f, Color::red()), {0, 0, 0});
  r.drawMode = SpriteDrawMode::Tiled;
  for (int f = 0; f < 3; ++f) {
    r.size = {2000.0f + static_cast<float>(f) * 0.3f, 1};
    Image img = frame();
    EXPECT_EQ(at(img, 5, 50).r, 255);   // the strip spans the whole view
    EXPECT_EQ(at(img, 195, 50).r, 255);
    EXPECT_LE(device.stats().triangles, 2 * 24);  // the view is 20 units wide: about 21 tiles
  }
  // Its cut end comes into view.
  r.size = {10.5f, 1};
  r.transform().setPosition({3, 0, 0});  // centred on its pivot: x -2.25 .. 8.25, pixels 77.5 .. 182.5
  Image img = frame();
  EXPECT_EQ(at(img, 180, 50).r, 255);  // inside the cut last tile
  EXPECT_EQ(at(img, 185, 50).r, 0);
  EXPECT_EQ(at(img, 80, 50).r, 255);
  EXPECT_EQ(at(img, 75, 50).r, 0);
}

// A hill strip as the background art makes them: a wide band fanned from its base corners, then
// narrow columns left to right in a colour gradient, some with a translucent spark on top.
SpritePtr hillStrip(float width) {
  MeshBuilder mb;
  mb.triangle({-width / 2, 0}, {width / 2, 0}, {0, 3}, Color::rgb8(60, 90, 40));
  const int columns = static_cast<int>(width / 0.5f);
  for (int i = 0; i < columns; ++i) {
    const float x0 = -width / 2 + 0.5f * static_cast<float>(i), h = 2 + std::sin(static_cast<float>(i) * 0.7f);
    const Color low = Color::rgb8(30, static_cast<uint8_t>(100 + i % 90), 50), high = Color::rgb8(200, 220, static_cast<uint8_t>(i * 3 % 250));
    mb.quad({x0, -1}, {x0 + 0.5f, -1}, {x0 + 0.5f, h}, {x0, h + 0.3f}, low, low, high, high);
    if (i % 7 == 3) mb.triangle({x0, h}, {x0 + 0.5f, h + 0.2f}, {x0 + 0.2f, h + 0.9f}, Color{1, 1, 0.7f, 0.5f});
  }
  return mb.build("hills");
}

// Draws a sprite's every triangle through the batch, as a renderer without culling would.
struct WholeMesh : RenderOverlay {
  SpritePtr sprite;
  Affine2 toScreen;
  void drawOverlay(RenderDevice& device) override { device.batch().addSprite(*sprite, toScreen); }
};

TEST_F(RenderFixture, AMeshPartlyOffScreenSendsOnlyItsStretchesInViewAndPaintsTheSame) {
  struct Case {
    std::string name;
    Vec3 position;
    float degrees = 0, scale = 1;
    bool flipX = false;
    bool culls = true;  // fewer triangles than the whole mesh go out
  } cases[] = {
      {"over both edges", {0, 0, 0}},
      {"its right end in view", {-21.3f, -1, 0}},
      {"its left end in view", {21.55f, 2, 0}},
      {"a sliver of its right end in view", {-29.93f, 0, 0}},  // 0.7 pixels, over the first pixel's centre
      {"a sliver of its left end in view", {29.94f, 0, 0}},
      {"a column on each screen edge", {0.25f, 0, 0}, 0, 1.0f / 1.05f},
      {"half above the top", {3, 4.4f, 0}, 0, 2.5f},
      {"turned", {1, -2, 0}, 30},
      {"mirrored", {-18, 0, 0}, 0, 1, true},
      {"whole inside", {0, 0, 0}, 0, 0.4f, false, false},
  };
  device.setSpriteCaching(false);  // pictures of sprites are not cut; their triangles are
  const SpritePtr strip = hillStrip(40);
  ASSERT_GE(strip->triangleCount(), SpriteRenderer::kStretchMinTriangles);
  auto& r = sprite(strip, {0, 0, 0});
  WholeMesh whole;
  whole.sprite = strip;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r.transform().setPosition(c.position);
    r.transform().setRotation(c.degrees);
    r.transform().setLocalScale({c.scale, c.scale, 1});
    r.flipX = c.flipX;
    r.setEnabled(true);
    Image culled = frame();
    const int sent = device.stats().triangles;
    whole.toScreen = camera->worldToScreenMatrix(device.width(), device.height()) * objectToWorld(r.transform()) *
                     Affine2::scaling({c.flipX ? -1.0f : 1.0f, 1});
    r.setEnabled(false);
    device.addOverlay(&whole);
    Image all = frame();
    device.removeOverlay(&whole);
    ASSERT_EQ(culled.rgba.size(), all.rgba.size());
    EXPECT_TRUE(culled.rgba == all.rgba);
    if (c.culls) {
      EXPECT_LT(sent, strip->triangleCount());
    } else {
      EXPECT_EQ(sent, strip->triangleCount());
    }
  }
}

TEST(SpriteStretches, CoverEveryTriangleInOrderWithinTheirBounds) {
  const SpritePtr strip = hillStrip(40);
  for (auto [maxWidth, maxTriangles] : {std::pair{2.5f, 64}, std::pair{100.0f, 16}, std::pair{0.1f, 1000}}) {
    std::vector<SpriteStretch> out;
    buildStretches(*strip, maxWidth, maxTriangles, out);
    int next = 0;
    for (const SpriteStretch& st : out) {
      ASSERT_EQ(st.range.firstIndex, next) << "stretches follow one another";
      next += st.range.indexCount;
      const int tris = st.range.indexCount / 3;
      EXPECT_LE(tris, maxTriangles);
      if (tris > 1) {
        EXPECT_LE(st.max.x - st.min.x, maxWidth);  // only a lone triangle is wider
      }
      for (int k = st.range.firstIndex; k < st.range.firstIndex + st.range.indexCount; ++k) {
        const int v = strip->indices[static_cast<size_t>(k)];
        EXPECT_GE(v, st.range.firstVertex);
        EXPECT_LT(v, st.range.firstVertex + st.range.vertexCount);
        const Vec2 p = strip->vertices[static_cast<size_t>(v)].position;
        EXPECT_TRUE(p.x >= st.min.x && p.x <= st.max.x && p.y >= st.min.y && p.y <= st.max.y);
      }
    }
    EXPECT_EQ(next, static_cast<int>(strip->indices.size()));
  }
}

TEST(TiledMesh, ClipsPartialTilesAndCountsTiles) {
  auto tile = MeshBuilder().rect({0, 0}, {1, 1}, Color::white()).build();
  VectorSprite out;
  buildTiledMesh(*tile, {0, 0}, {2.5f, 1}, out, 100);
  EXPECT_NEAR(out.boundsMax.x, 2.5f, 1e-5);
  EXPECT_NEAR(out.boundsMin.x, 0, 1e-5);
  float area = 0;
  for (size_t i = 0; i < out.indices.size(); i += 3) {
    Vec2 a = out.vertices[out.indices[i]].position, b = out.vertices[out.indices[i + 1]].position,
         c = out.vertices[out.indices[i + 2]].position;
    area += std::fabs(Vec2::cross(b - a, c - a)) * 0.5f;
  }
  EXPECT_NEAR(area, 2.5f, 1e-4);
  VectorSprite capped;
  buildTiledMesh(*tile, {0, 0}, {1000, 1000}, capped, 100);
  EXPECT_LE(capped.triangleCount(), 200);
}

TEST_F(RenderFixture, NothingDrawnForInactiveOrDisabledRenderers) {
  auto& a = sprite(square(1, Color::red()), {0, 0, 0});
  a.setEnabled(false);
  auto& b = sprite(square(1, Color::red()), {5, 0, 0});
  b.gameObject().setActive(false);
  Image img = frame();
  EXPECT_EQ(at(img, 100, 50), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(at(img, 150, 50), (Rgba{0, 0, 0, 255}));
}

// What an opaque band across the whole width hides is not drawn, and the picture stays what it
// was: each band is drawn once as plain rectangles (which the device may use to skip what lies
// behind it) and once led by an empty triangle (which it never uses), and the pictures must agree.
// A band may be cut into slices stacked one above the other, with a gap, and topped by a
// translucent spark drawn after its rectangles.
TEST_F(RenderFixture, WhatAnOpaqueBandHidesIsSkippedAndThePictureStays) {
  struct Band {
    std::string name;
    Vec2 min, max;  // units
    float degrees;
    Color tint;
    bool hidesAll;  // everything behind it is left out
    int slices = 1;
    float gap = 0;  // units between slices
    bool spark = false;
  };
  const Color ground = Color::rgb8(90, 60, 30);
  const std::vector<Band> bands = {
      {"the lower part of the screen", {-15, -10}, {15, -1.05f}, 0, Color::white(), false},
      {"the whole screen", {-15, -10}, {15, 10}, 0, Color::white(), true},
      {"the whole screen but its top rows", {-15, -10}, {15, 4.8f}, 0, Color::white(), false},
      {"translucent", {-15, -10}, {15, -1}, 0, Color{1, 1, 1, 0.5f}, false},
      {"turned", {-15, -10}, {15, -1}, 10, Color::white(), false},
      {"not the whole width", {-5, -10}, {15, -1}, 0, Color::white(), false},
      {"not down to the bottom", {-15, -4}, {15, -1}, 0, Color::white(), false},
      {"the whole screen in three slices", {-15, -10}, {15, 10}, 0, Color::white(), true, 3},
      {"the whole screen in slices under a spark", {-15, -10}, {15, 10}, 0, Color::white(), true, 2, 0, true},
      {"slices with a gap", {-15, -10}, {15, 10}, 0, Color::white(), false, 2, 0.5f},
      {"a spark over the lower part", {-15, -10}, {15, -1.05f}, 0, Color::white(), false, 1, 0, true},
  };
  MeshBuilder sky;
  camera->backgroundColor = Color::rgb8(10, 20, 200);
  sky.quad({-12, -6}, {12, -6}, {12, 4.5f}, {-12, 4.5f}, Color::rgb8(200, 120, 60), Color::rgb8(200, 120, 60),
           Color::rgb8(40, 60, 140), Color::rgb8(40, 60, 140));
  sprite(sky.build("sky"), {0, 0, 0}, Color::white(), -10);
  sprite(MeshBuilder().circle({0, 0}, 2.5f, Color::rgb8(240, 230, 200), 24).build("moon"), {3, -1, 0}, Color::white(), -5);
  sprite(MeshBuilder().triangle({-4, -4}, {0, 3}, {2, -4}, Color{0.2f, 0.8f, 0.3f, 0.6f}).build("glass"), {-3, 0, 0}, Color::white(), -4);
  sprite(square(0.8f, Color::red()), {6, -3, 0}, Color::white(), 5);  // in front of the band
  SpriteRenderer& whiteout = sprite(MeshBuilder().rect({-15, -10}, {15, 10}, Color::white()).build("whiteout"), {0, 0, 0}, Color::white(), 9);
  whiteout.setEnabled(false);
  for (const Band& b : bands) {
    SCOPED_TRACE(b.name);
    auto picture = [&](bool spare) {
      MeshBuilder mb;
      const float step = (b.max.y - b.min.y - b.gap * static_cast<float>(b.slices - 1)) / static_cast<float>(b.slices);
      for (int i = 0; i < b.slices; ++i) {
        const float y0 = b.min.y + static_cast<float>(i) * (step + b.gap);
        mb.rect({b.min.x, y0}, {b.max.x, i + 1 == b.slices ? b.max.y : y0 + step}, Color::lerp(ground, Color::white(), 0.2f * static_cast<float>(i)));
      }
      if (b.spark) mb.triangle({-1, -2}, {0, 0.5f}, {1.5f, -2}, Color{1, 1, 0.6f, 0.5f});
      SpritePtr band = mb.build("band");
      if (spare) {  // the same picture, but no longer led by plain rectangles
        auto copy = std::make_shared<VectorSprite>(*band);
        copy->indices.insert(copy->indices.begin(), {0, 0, 0});
        band = copy;
      }
      // The frame before is all white: whatever the band's frame fails to paint shows it.
      whiteout.setEnabled(true);
      frame();
      whiteout.setEnabled(false);
      SpriteRenderer& r = sprite(band, {0, 0, 0}, b.tint, 0);
      r.transform().setRotation(b.degrees);
      Image img = frame();
      const int drawn = device.stats().renderers;
      engine.activeScene().destroy(r.gameObject());
      engine.frame(1.0f / 60);
      return std::pair{img, drawn};
    };
    auto [skipping, fewer] = picture(false);
    auto [whole, all] = picture(true);
    ASSERT_EQ(skipping.rgba.size(), whole.rgba.size());
    EXPECT_TRUE(skipping.rgba == whole.rgba);
    if (b.hidesAll) EXPECT_LT(fewer, all) << "renderers left out";
    else EXPECT_EQ(fewer, all) << "renderers left out";
  }
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

int countNear(const Image& img, Rgba c, int tol) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Rgba p = RenderFixture::at(img, x, y);
      if (std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol) ++n;
    }
  return n;
}

TEST_F(RenderFixture, CachedPicturesMatchTheTriangles) {
  // A detailed sprite (a ring of many triangles over a disc) drawn from the cache and from its
  // triangles: the same place, colours and area, also rotated, tinted and flipped.
  MeshBuilder mb;
  mb.circle({0, 0}, 2, Color::rgb8(255, 0, 0), 40).ring({0, 0}, 2, 0.4f, Color::rgb8(0, 0, 255), 40);
  mb.rect({0.5f, -0.25f}, {1.8f, 0.25f}, Color::rgb8(0, 255, 0));
  auto spr = mb.build("ringed disc");
  ASSERT_GE(spr->triangleCount(), SpriteCache::kMinTriangles);
  auto& r = sprite(spr, {1, 0.5f, 0});
  for (float rot : {0.0f, 33.0f}) {
    r.transform().setRotation(rot);
    r.flipX = rot > 0;
    r.color = rot > 0 ? Color{1, 1, 1, 1} : Color{0.5f, 1, 1, 1};
    device.setSpriteCaching(false);
    Image plain = frame();
    device.setSpriteCaching(true);
    Image cached = frame();
    for (Rgba c : {Rgba{rot > 0 ? 255 : 128, 0, 0, 255}, Rgba{0, 0, 255, 255}, Rgba{0, 255, 0, 255}}) {
      int a = countNear(plain, c, 40), b = countNear(cached, c, 40);
      EXPECT_GT(a, 30);
      EXPECT_NEAR(b, a, a * 0.2 + 8) << rot << " colour " << c;  // antialiased edges fall out of the count
    }
    Rgba pc = at(plain, 110, 45), cc = at(cached, 110, 45);  // the centre of the disc
    EXPECT_NEAR(cc.r, pc.r, 1) << rot;
    EXPECT_EQ(cc.g, pc.g);
    EXPECT_EQ(cc.b, pc.b);
  }
}

TEST(SpriteCache, RasterizedPictureIsAntialiasedAndStraightAlpha) {
  auto spr = MeshBuilder().circle({0, 0}, 1, Color{1, 0, 0, 0.5f}, 32).build();
  Vec2 origin;
  Image img = SpriteCache::rasterize(*spr, 10, 3, origin);
  ASSERT_FALSE(img.empty());
  EXPECT_NEAR(img.width, 23, 1);
  const uint8_t* centre = img.pixel(img.width / 2, img.height / 2);
  EXPECT_EQ(centre[0], 255);  // colour stays full, alpha carries the translucency
  EXPECT_NEAR(centre[3], 128, 1);
  bool partial = false;  // some edge pixel is partly covered
  for (int x = 0; x < img.width; ++x) {
    int a = img.pixel(x, img.height / 2)[3];
    partial = partial || (a > 5 && a < 120);
  }
  EXPECT_TRUE(partial);
  EXPECT_EQ(img.pixel(0, 0)[3], 0);
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

TEST(RenderDeviceWindowed, DrawsAndReadsBackThroughAWindow) {
  // Under the dummy video driver a window has a software renderer: the same picture as offscreen.
  Engine engine;
  RenderDeviceOptions o;
  o.headless = false;
  o.width = 320;
  o.height = 180;
  o.vsync = false;
  auto& device = engine.emplaceSystem<RenderDevice>(o);
  if (!device.ok()) GTEST_SKIP() << "no video driver for a window here";
  EXPECT_FALSE(device.headless());
  EXPECT_NE(device.window(), nullptr);
  engine.loadSceneNow([](Scene& s) {
    auto& cam = s.createObject("cam");
    cam.tag = "MainCamera";
    auto& c = cam.addComponent<Camera>();
    c.orthographicSize = 5;
    c.backgroundColor = Color::black();
    auto& o2 = s.createObject("sq");
    o2.addComponent<SpriteRenderer>().sprite = RenderFixture::square(1, Color::red());
  });
  engine.frame(1.0f / 60);
  Image img = device.readFrame();
  ASSERT_EQ(img.width, device.width());
  EXPECT_EQ(RenderFixture::at(img, device.width() / 2, device.height() / 2), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(RenderFixture::at(img, 2, 2), (Rgba{0, 0, 0, 255}));
  device.setFullscreen(true);
  engine.frame(1.0f / 60);
  device.toggleFullscreen();
  EXPECT_FALSE(device.fullscreen());
  engine.frame(1.0f / 60);
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

// A scene with triangles, a translucent shape and a detailed sprite drawn from its picture.
void buildShowcase(Scene& s) {
  auto& cam = s.createObject("cam");
  cam.tag = "MainCamera";
  auto& c = cam.addComponent<Camera>();
  c.orthographicSize = 5;
  c.backgroundColor = Color::rgb8(30, 60, 90);
  auto& a = s.createObject("square");
  a.transform().setPosition({-3, 1, 0});
  a.addComponent<SpriteRenderer>().sprite = RenderFixture::square(1.2f, Color::red());
  auto& b = s.createObject("glass");
  b.transform().setPosition({-2, 0, 0});
  b.addComponent<SpriteRenderer>().sprite = RenderFixture::square(1.5f, Color{0.2f, 1, 0.4f, 0.5f});
  auto& d = s.createObject("disc");
  d.transform().setPosition({2, -1, 0});
  d.transform().setRotation(20);
  d.addComponent<SpriteRenderer>().sprite = MeshBuilder()
                                                .circle({0, 0}, 2, Color::rgb8(250, 200, 20), 40)
                                                .ring({0, 0}, 2, 0.3f, Color::rgb8(20, 20, 200), 40)
                                                .build("ringed disc");
}

TEST(RenderDeviceWindowed, ASoftwareWindowDrawsWhatAnOffscreenDeviceDraws) {
  // The dummy video driver has no accelerated renderer: the window is drawn in software, into its
  // own surface. After a resize it must still draw the whole picture, as offscreen at that size.
  Engine windowed;
  auto& device =
      windowed.emplaceSystem<RenderDevice>(RenderDeviceOptions{.headless = false, .width = 320, .height = 180, .vsync = false});
  if (!device.ok()) GTEST_SKIP() << "no video driver for a window here";
  windowed.loadSceneNow(buildShowcase);
  for (auto [w, h] : {std::pair{320, 180}, std::pair{400, 240}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    SDL_SetWindowSize(device.window(), w, h);
    device.updateSizeNow();
    ASSERT_EQ(device.width(), w);
    Engine offscreen;
    auto& reference = offscreen.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, w, h});
    offscreen.loadSceneNow(buildShowcase);
    for (int i = 0; i < 3; ++i) {
      windowed.frame(1.0f / 60);
      offscreen.frame(1.0f / 60);
    }
    const Image got = device.readFrame(), want = reference.readFrame();
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int differ = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba p = RenderFixture::at(got, x, y), q = RenderFixture::at(want, x, y);
        differ += p.r != q.r || p.g != q.g || p.b != q.b;  // a window has no alpha of its own
      }
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

// A triangle clear at every corner (an art tile's bounds marker) paints nothing, so it is not sent:
// the picture stays, and the two opaque runs around it go out as one (no blend change between).
TEST_F(RenderFixture, ClearTrianglesAreNotSentAndThePictureStays) {
  auto make = [](bool marker) {
    MeshBuilder mb;
    mb.rect({-4, -2}, {0, 2}, Color::rgb8(200, 40, 40));
    if (marker) mb.triangle({-6, -3}, {6, 3}, {-6, -3}, Color::clear()).triangle({-5, 1}, {5, 2}, {0, -3}, Color{0.2f, 0.9f, 0.1f, 0});
    mb.rect({0, -2}, {4, 2}, Color::rgb8(40, 40, 200));
    return mb.build(marker ? "with markers" : "plain");
  };
  auto& r = sprite(make(false), {0, 0, 0});
  const Image plain = frame();
  const int plainTriangles = device.stats().triangles;
  r.sprite = make(true);
  const Image marked = frame();
  EXPECT_EQ(device.stats().triangles, plainTriangles);
  EXPECT_EQ(marked.rgba, plain.rgba);
}

}  // namespace
}  // namespace um::test
