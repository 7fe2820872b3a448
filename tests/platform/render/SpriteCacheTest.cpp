// Pictures made a band at a time within a frame's budget: they come out as a picture made whole,
// a sprite waits for its picture (or borrows a near size) instead of stalling the frame, and work
// nobody wants any more is dropped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RenderFixture.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/SpriteRasterizer.h"

namespace um::test {
namespace {

// A disc with a soft translucent rim and a ring over it: blending order shows in every band.
SpritePtr glowDisc() {
  return MeshBuilder()
      .radialGradient({0, 0}, 1, Color{1, 0.9f, 0.5f, 1}, Color{1, 0.3f, 0.1f, 0}, 48)
      .circle({0, 0}, 0.6f, Color{0.9f, 0.2f, 0.1f, 0.7f}, 40)
      .ring({0, 0}, 0.8f, 0.08f, Color{0.1f, 0.1f, 0.9f, 1}, 40)
      .build("glow disc");
}

struct Offscreen {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Offscreen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Frames until the cache gives back a picture of exactly this size (-1: not within `limit`).
int framesUntilExact(SpriteCache& cache, const SpritePtr& s, float ppu, int limit = 400) {
  for (int f = 0; f < limit; ++f) {
    const SpriteCache::Entry* e = cache.get(s, ppu);
    cache.endFrame();
    if (e && std::fabs(e->unitsPerPixel * ppu - 1) < 1e-4f) return f;
  }
  return -1;
}

TEST(SpriteRasterizer, APictureMadeInBandsHasNoSeams) {
  // A tall opaque block: every row inside it is fully covered in its colour, band edge or not.
  auto block = MeshBuilder().rect({-1, -4}, {1, 4}, Color::rgb8(200, 40, 10)).build("block");
  SpriteRasterizer r(*block, 20, 3);
  int steps = 0;
  while (!r.done()) {
    EXPECT_GT(r.step(), 0);
    ++steps;
  }
  EXPECT_GT(steps, 2);
  const Image& img = r.image();
  ASSERT_EQ(img.height, 163);
  for (int y = 2; y < img.height - 2; ++y) {
    const uint8_t* p = img.pixel(img.width / 2, y);
    ASSERT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{200, 40, 10, 255})) << "row " << y;
  }
  EXPECT_EQ(img.pixel(img.width / 2, 0)[3], 0);  // the pixel of air around the edge
}

TEST(SpriteCache, ABudgetSpreadsAPictureOverFramesAndItComesOutWhole) {
  Offscreen out;
  ASSERT_NE(out.renderer, nullptr);
  auto disc = glowDisc();
  Vec2 origin;
  const Image whole = SpriteCache::rasterize(*disc, 128, 3, origin);  // 128 = 2^7: a bucket's own size

  struct Case {
    const char* name;
    int64_t budget;
    bool spread;
  };
  for (const Case& c : {Case{"no budget: made when first asked", 0, false}, Case{"a small budget", 8192, true}}) {
    SCOPED_TRACE(c.name);
    SpriteCache cache(out.renderer);
    cache.setBudget(c.budget);
    const int frames = framesUntilExact(cache, disc, 128);
    ASSERT_GE(frames, 0);
    EXPECT_EQ(frames > 0, c.spread);
    EXPECT_EQ(cache.pending(), 0u);
    const SpriteCache::Entry* e = cache.get(disc, 128);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->image.width, whole.width);
    EXPECT_EQ(e->image.rgba, whole.rgba);
    EXPECT_NEAR(e->minLocal.x, origin.x, 1e-6f);
    EXPECT_NEAR(e->minLocal.y, origin.y, 1e-6f);
  }
}

TEST(SpriteCache, WorkNobodyAsksForAgainIsDropped) {
  Offscreen out;
  SpriteCache cache(out.renderer);
  cache.setBudget(1024);
  auto disc = glowDisc();
  EXPECT_EQ(cache.get(disc, 128), nullptr);  // no picture yet: drawn as triangles
  EXPECT_EQ(cache.pending(), 1u);
  cache.endFrame();
  EXPECT_EQ(cache.pending(), 1u);  // asked for in that frame: kept
  cache.endFrame();                // not asked for in this one
  EXPECT_EQ(cache.pending(), 0u);
  EXPECT_EQ(cache.size(), 0u);
  // The sprite itself is not held by dropped work.
  std::weak_ptr<const VectorSprite> watch = disc;
  cache.get(disc, 128);
  disc.reset();
  cache.endFrame();
  cache.endFrame();
  EXPECT_TRUE(watch.expired());
}

TEST(SpriteCache, ANearSizeStandsInWhileTheNewOneIsMade) {
  Offscreen out;
  SpriteCache cache(out.renderer);
  cache.setBudget(8192);
  auto disc = glowDisc();
  ASSERT_GT(framesUntilExact(cache, disc, 128), 0);
  struct Case {
    const char* name;
    float ppu;
    bool standIn;  // the 128 picture comes back until the new one is done
  };
  for (const Case& c : {Case{"a quarter octave larger", 128 * std::exp2(0.25f), true},
                        Case{"a quarter octave smaller", 128 * std::exp2(-0.25f), true},
                        Case{"two octaves smaller", 32, false}}) {
    SCOPED_TRACE(c.name);
    const SpriteCache::Entry* e = cache.get(disc, c.ppu);
    if (c.standIn) {
      ASSERT_NE(e, nullptr);
      EXPECT_FLOAT_EQ(e->unitsPerPixel, 1.0f / 128);
    } else {
      EXPECT_EQ(e, nullptr);
    }
    cache.endFrame();
    EXPECT_GE(framesUntilExact(cache, disc, c.ppu), 0);
  }
}

TEST(SpriteCache, ASpriteGrowingEveryFrameStillGetsPictures) {
  // A blast grows a size bucket every frame: each new size must not throw away the work on the
  // last one, or no picture would ever be finished and it would draw as triangles throughout.
  Offscreen out;
  SpriteCache cache(out.renderer);
  cache.setBudget(SpriteCache::kFrameBudget);
  auto disc = glowDisc();
  int pictures = 0;
  for (int f = 0; f < 16; ++f) {  // two octaves
    if (cache.get(disc, 32 * std::exp2(static_cast<float>(f) / 8))) ++pictures;
    cache.endFrame();
  }
  EXPECT_GE(pictures, 12);
}

// The device draws a stand-in where the sprite is, at the sprite's size.
TEST_F(RenderFixture, AStandInPictureDrawsWhereTheSpriteIs) {
  auto& r = sprite(glowDisc(), {0, 0, 0});
  r.transform().setLocalScale({4, 4, 1});  // 80 pixels across
  for (int i = 0; i < 10; ++i) frame();
  r.transform().setLocalScale({5.5f, 5.5f, 1});  // three size buckets on: more than a frame's work
  const Image standIn = frame();
  for (int i = 0; i < 10; ++i) frame();
  const Image exact = frame();
  EXPECT_NE(standIn.rgba, exact.rgba);  // it was a stand-in
  device.setSpriteCaching(false);
  const Image plain = frame();
  auto ringPixels = [](const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        Rgba p = at(img, x, y);
        n += p.b > 180 && p.r < 80 && p.g < 80;
      }
    return n;
  };
  const int want = ringPixels(plain);
  EXPECT_GT(want, 150);
  EXPECT_NEAR(ringPixels(standIn), want, want * 0.25);
  EXPECT_NEAR(ringPixels(exact), want, want * 0.25);
  for (const Image* img : {&standIn, &exact}) {  // the middle of the disc, where the gradient peaks
    Rgba c = at(*img, 100, 50), p = at(plain, 100, 50);
    EXPECT_NEAR(c.r, p.r, 8);
    EXPECT_NEAR(c.g, p.g, 8);
    EXPECT_NEAR(c.b, p.b, 8);
  }
}

}  // namespace
}  // namespace um::test
