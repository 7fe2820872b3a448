// Packing pictures into atlas pages.
#include <gtest/gtest.h>
#include <SDL.h>

#include <vector>

#include "platform/render/TextureAtlas.h"

using namespace um;

// Pictures of many heights each open a shelf across the page; once no new shelf fits, a short one
// goes on a taller shelf with room rather than into a page of its own (a run's first frame made a
// second 4 MiB page that way), and no two pictures overlap.
TEST(TextureAtlasTest, AShortPictureTakesATallerShelfBeforeANewPage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(r, nullptr);
  TextureAtlas::enableFor(r, 256);
  TextureAtlas* atlas = TextureAtlas::of(r);
  ASSERT_NE(atlas, nullptr);
  const std::vector<uint32_t> px(200 * 120, 0xFF336699u);
  std::vector<TextureAtlas::Slot> slots;
  for (auto [w, h] : {std::pair{200, 120}, {200, 80}, {200, 40}, {30, 20}, {30, 20}}) {
    TextureAtlas::Slot s;
    ASSERT_TRUE(atlas->place(w, h, px.data(), w, s)) << w << "x" << h;
    slots.push_back(s);
  }
  EXPECT_EQ(atlas->pages(), 1);
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto& a = slots[i];
    EXPECT_EQ(a.pageIndex, 0);
    EXPECT_LE(a.x + a.w, 256);
    EXPECT_LE(a.y + a.h, 256);
    for (size_t j = 0; j < i; ++j) {
      const auto& b = slots[j];
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << "pictures " << j << " and " << i << " overlap";
    }
  }
  TextureAtlas::forget(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
