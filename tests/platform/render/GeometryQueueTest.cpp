// Triangles kept and sent together must come out as the calls one by one would draw them: each
// under the clip and blend mode it was given with, textured or not, and the renderer's own clip and
// blend mode left as they are when the kept ones go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/GeometryQueue.h"

namespace um {
namespace {

constexpr int kW = 80, kH = 60;

// One draw with the state it is made under. The clip is only pointed to, so the rectangle must
// outlive the call, and idx counts from the start of this call's own v.
struct Call {
  const SDL_Rect* clip;  // null: none
  SDL_BlendMode blend;
  bool textured;
  std::vector<DrawVertex> v;
  std::vector<int> idx;
};

// The colour is packed as alpha, red, green, blue from the top byte down, while the vertex takes
// alpha last: 0x80FF0000 becomes red 255, green 0, blue 0, alpha 128.
DrawVertex vert(float x, float y, uint32_t c, float u = 0, float v = 0) {
  return {x, y, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24), u, v};
}

TEST(GeometryQueue, KeptTrianglesDrawAsTheirCallsWould) {
  const SDL_Rect left{0, 0, 40, 60}, box{10, 10, 50, 30};
  // The shapes overlap and many are translucent, so a changed order would change pixels. Some
  // neighbours share clip, blend mode and texture; others differ in one or more of them, where
  // kept triangles must not be merged under one state.
  const std::vector<Call> calls = {
      {nullptr, SDL_BLENDMODE_BLEND, false, {vert(0, 0, 0xFF2040A0), vert(80, 0, 0xFF40A020), vert(0, 60, 0xFFA02040)}, {0, 1, 2}},
      {nullptr, SDL_BLENDMODE_BLEND, false, {vert(5, 50, 0x80FFFFFF), vert(75, 5, 0x80FF0000), vert(75, 55, 0x8000FF00)}, {0, 1, 2}},
      {&left, SDL_BLENDMODE_BLEND, false, {vert(0, 20, 0xC0102030), vert(80, 20, 0xC0102030), vert(80, 40, 0xC0102030), vert(0, 40, 0xC0102030)}, {0, 1, 2, 0, 2, 3}},
      {&left, SDL_BLENDMODE_NONE, false, {vert(2, 2, 0x40FF8000), vert(70, 8, 0x40FF8000), vert(30, 58, 0x40FF8000)}, {0, 1, 2}},
      {&box, SDL_BLENDMODE_BLEND, true, {vert(0, 0, 0xFFFFFFFF, 0, 0), vert(40, 0, 0xFFFFFFFF, 1, 0), vert(40, 40, 0xFFFFFFFF, 1, 1), vert(0, 40, 0xFFFFFFFF, 0, 1)}, {0, 1, 2, 0, 2, 3}},
      {&box, SDL_BLENDMODE_BLEND, true, {vert(30, 20, 0xFFFFFFFF, 0, 0), vert(70, 20, 0xFFFFFFFF, 1, 0), vert(70, 60, 0xFFFFFFFF, 1, 1), vert(30, 60, 0xFFFFFFFF, 0, 1)}, {0, 1, 2, 0, 2, 3}},
      {nullptr, SDL_BLENDMODE_BLEND, false, {vert(40, 0, 0xA0FFFF00), vert(80, 60, 0xA0FFFF00), vert(0, 60, 0xA000FFFF)}, {0, 1, 2}},
  };
  // Draws the list on a fresh software renderer, through the queue or directly. The surface
  // borrows the memory of px, so the pixels are still there to return after the surface is freed.
  auto run = [&](bool kept) {
    std::vector<uint32_t> px(kW * kH, 0xFF000000);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
    std::vector<uint32_t> texels(16);
    // Every third texel is translucent, which makes the texture's own blending count. The colour
    // term peaks at 15 * 0x0F0A05 = 0xE1964B and never reaches the alpha byte.
    for (int i = 0; i < 16; ++i) texels[i] = (i % 3 ? 0xFF000000u : 0x70000000u) | static_cast<uint32_t>(i * 0x0F0A05);
    SDL_UpdateTexture(tex, nullptr, texels.data(), 16);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    for (const Call& c : calls) {
      SDL_RenderSetClipRect(r, c.clip);
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_Texture* t = c.textured ? tex : nullptr;
      if (kept) GeometryQueue::add(r, t, c.v.data(), static_cast<int>(c.v.size()), c.idx.data(), static_cast<int>(c.idx.size()));
      else SDL_RenderGeometry(r, t, reinterpret_cast<const SDL_Vertex*>(c.v.data()), static_cast<int>(c.v.size()), c.idx.data(), static_cast<int>(c.idx.size()));
    }
    // Whatever the renderer is set to now stays so.
    SDL_RenderSetClipRect(r, &box);
    // No call in the list uses this mode, so a flush that left its last blend mode behind would be
    // noticed. The direct run has queued nothing, and flush must keep the state there too.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_MOD);
    GeometryQueue::flush(r);
    SDL_Rect clipAfter{};
    SDL_RenderGetClipRect(r, &clipAfter);
    SDL_BlendMode blendAfter{};
    SDL_GetRenderDrawBlendMode(r, &blendAfter);
    EXPECT_TRUE(SDL_RectEquals(&clipAfter, &box));
    EXPECT_EQ(blendAfter, SDL_BLENDMODE_MOD);
    // SDL can hold back render commands, so they are carried out here, before the renderer goes
    // and px is compared.
    SDL_RenderFlush(r);
    GeometryQueue::forget(r);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return px;
  };
  const std::vector<uint32_t> once = run(false), kept = run(true);
  int differ = 0;
  for (size_t i = 0; i < once.size(); ++i) differ += once[i] != kept[i];
  EXPECT_EQ(differ, 0);
}

// SDL refuses a whole call for one index out of range; kept with others, only that triangle goes.
TEST(GeometryQueue, ATriangleWithABadIndexIsDroppedAlone) {
  std::vector<uint32_t> px(kW * kH, 0);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  const DrawVertex v[4] = {vert(0, 0, 0xFFFFFFFF), vert(80, 0, 0xFFFFFFFF), vert(80, 60, 0xFFFFFFFF), vert(0, 60, 0xFFFFFFFF)};
  // With four vertices only the first triangle is valid: the second names vertex 7 and the third
  // vertex -1.
  const int idx[9] = {0, 1, 2, 0, 2, 7, -1, 0, 1};
  GeometryQueue::add(r, nullptr, v, 4, idx, 9);
  GeometryQueue::flush(r);
  SDL_RenderFlush(r);
  int lit = 0;
  for (uint32_t p : px) lit += p != 0;
  // Half of 80 x 60 is 2400 pixels, and one row's width of slack either way allows for the
  // diagonal edge. Losing the whole call would light none, and drawing the full rectangle would
  // light 4800.
  EXPECT_GT(lit, kW * kH / 2 - kW);  // the upper-right half
  EXPECT_LT(lit, kW * kH / 2 + kW);
  GeometryQueue::forget(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace um
