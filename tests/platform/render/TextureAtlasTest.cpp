// Packing pictures into atlas pages.
#include <gtest/gtest.h>
#include <SDL.h>

#include <vector>

#include "platform/render/TextureAtlas.h"

using namespace um;

namespace {

struct AtlasOnASurface {
  AtlasOnASurface(int page) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) TextureAtlas::enableFor(renderer, page);
    atlas = renderer ? TextureAtlas::of(renderer) : nullptr;
  }
  ~AtlasOnASurface() {
    TextureAtlas::forget(renderer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TextureAtlas* atlas = nullptr;
};

}  // namespace

// Pictures of many heights share a page: tall ones after short ones do not each take a band across
// it (a run's first frame, whose pictures are these, took a second 4 MiB page that way), a short one
// fills a gap beside a tall one, and no two overlap or leave the page.
TEST(TextureAtlasTest, PicturesOfManyHeightsShareAPageWithoutOverlap) {
  struct Case {
    const char* what;
    int page;
    std::vector<std::pair<int, int>> sizes;
  } cases[] = {
      {"a tall, a middling and a low band, then small ones", 256, {{200, 120}, {200, 80}, {200, 40}, {30, 20}, {30, 20}}},
      {"a run's first frame", TextureAtlas::kPageSize,
       {{62, 62},   {14, 14},   {152, 72},  {62, 62},   {58, 58},   {64, 58},   {24, 39},   {72, 120},  {64, 120},
        {216, 216}, {204, 204}, {64, 204},  {190, 190}, {64, 190},  {34, 34},   {64, 34},   {14, 22},   {24, 22},
        {24, 22},   {24, 22},   {24, 22},   {35, 22},   {28, 30},   {140, 140}, {132, 132}, {64, 132},  {122, 122},
        {64, 122},  {22, 22},   {64, 22},   {14, 23},   {140, 140}, {132, 132}, {64, 132},  {122, 122}, {64, 122},
        {15, 23},   {122, 122}, {48, 48},   {44, 72},   {64, 72},   {40, 40},   {40, 40},   {36, 36},   {40, 40},
        {244, 244}, {158, 158}, {34, 34},   {158, 158}, {38, 38},   {150, 150}, {150, 150}, {150, 150}, {40, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtlasOnASurface a(c.page);
    ASSERT_NE(a.atlas, nullptr);
    const std::vector<uint32_t> px(256 * 256, 0xFF336699u);
    std::vector<TextureAtlas::Slot> slots;
    for (auto [w, h] : c.sizes) {
      TextureAtlas::Slot s;
      ASSERT_TRUE(a.atlas->place(w, h, px.data(), w, s)) << w << "x" << h;
      slots.push_back(s);
    }
    EXPECT_EQ(a.atlas->pages(), 1);
    for (size_t i = 0; i < slots.size(); ++i) {
      const auto& p = slots[i];
      EXPECT_EQ(p.pageIndex, 0);
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= c.page && p.y + p.h <= c.page) << "picture " << i;
      EXPECT_FALSE(p.x < 4 && p.y < 4) << "picture " << i << " over the white patch";
      for (size_t j = 0; j < i; ++j) {
        const auto& q = slots[j];
        const bool apart = p.x + p.w < q.x || q.x + q.w < p.x || p.y + p.h < q.y || q.y + q.h < p.y;
        EXPECT_TRUE(apart) << "pictures " << j << " and " << i << " overlap or touch without a gutter";
      }
    }
  }
}
