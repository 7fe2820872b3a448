// The span filler must draw what SDL's software renderer draws, pixel for pixel: the same pixels
// covered (shared edges once, thin slivers, clipped and far-off triangles) and the same colours,
// blended ones too, so screenshots look as they did when SDL filled every triangle itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/storage/Image.h"

namespace um {
namespace {

constexpr int kW = 96, kH = 64;

struct Tri {
  float x0, y0, x1, y1, x2, y2;
  uint32_t c0, c1, c2;  // 0xAARRGGBB
};

DrawVertex vert(float x, float y, uint32_t c) {
  return {x, y, static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
          static_cast<uint8_t>(c >> 24), 0, 0};
}

struct Case {
  std::string name;
  std::vector<Tri> tris;
  bool blend;
  SDL_Rect clip{0, 0, 0, 0};  // empty: none
};

// A background with some texture and some translucency, so that blending shows.
std::vector<uint32_t> background() {
  std::vector<uint32_t> px(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      px[y * kW + x] = (0xFFu - static_cast<uint32_t>((x * 3 + y) % 7)) << 24 | static_cast<uint32_t>(x * 2) << 16 |
                       static_cast<uint32_t>(y * 3) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
  return px;
}

// Corners of one position and colour become one vertex, as meshes share them.
void buildMesh(const Case& c, std::vector<DrawVertex>& v, std::vector<int>& idx) {
  auto add = [&](float x, float y, uint32_t col) {
    DrawVertex d = vert(x, y, col);
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].x == x && v[i].y == y && v[i].r == d.r && v[i].g == d.g && v[i].b == d.b && v[i].a == d.a) return static_cast<int>(i);
    v.push_back(d);
    return static_cast<int>(v.size() - 1);
  };
  for (const Tri& t : c.tris) idx.insert(idx.end(), {add(t.x0, t.y0, t.c0), add(t.x1, t.y1, t.c1), add(t.x2, t.y2, t.c2)});
}

std::vector<uint32_t> bySdl(const Case& c) {
  std::vector<uint32_t> px = background();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  buildMesh(c, v, idx);
  SDL_SetRenderDrawBlendMode(r, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (c.clip.w > 0) SDL_RenderSetClipRect(r, &c.clip);
  SDL_RenderGeometry(r, nullptr, reinterpret_cast<const SDL_Vertex*>(v.data()), static_cast<int>(v.size()),
                     idx.data(), static_cast<int>(idx.size()));
  SDL_RenderFlush(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  return px;
}

std::vector<uint32_t> byRaster(const Case& c) {
  std::vector<uint32_t> px = background();
  SoftwareRaster::Target t{px.data(), kW, kW, kH, 0, 0, kW, kH};
  if (c.clip.w > 0) t = {px.data(), kW, kW, kH, c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h};
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  buildMesh(c, v, idx);
  SoftwareRaster::fill(t, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), c.blend);
  return px;
}

// Every pixel as SDL made it; otherwise how many differ, and the first.
void expectSamePixels(const std::vector<uint32_t>& want, const std::vector<uint32_t>& got) {
  int differ = 0;
  std::string first;
  for (size_t i = 0; i < want.size(); ++i)
    if (want[i] != got[i] && differ++ == 0)
      first = "at (" + std::to_string(i % kW) + ", " + std::to_string(i / kW) + ") SDL " + std::to_string(want[i]) +
              ", ours " + std::to_string(got[i]);
  EXPECT_EQ(differ, 0) << first;
}

// A fan of triangles around a centre, in alternating windings: every interior edge is shared.
std::vector<Tri> fan(float cx, float cy, float r, int n, uint32_t inner, uint32_t outer) {
  std::vector<Tri> out;
  for (int i = 0; i < n; ++i) {
    float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(n), a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(n);
    Tri t{cx, cy, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), inner, outer, outer};
    if (i % 2) std::swap(t.x1, t.x2), std::swap(t.y1, t.y2);
    out.push_back(t);
  }
  return out;
}

// A hill strip: columns a few pixels wide from a wavy top edge down past the bottom, each a quad
// of two triangles shaded from top to bottom, so that every row of each is a short span.
std::vector<Tri> strip(float x0, float width, int columns, uint32_t top, uint32_t bottom) {
  std::vector<Tri> out;
  auto height = [](float x) { return 20 + 9 * std::sin(x * 0.21f); };
  for (int i = 0; i < columns; ++i) {
    const float a = x0 + width * static_cast<float>(i), b = a + width;
    out.push_back({a, height(a), b, height(b), b, 70, top, top, bottom});
    out.push_back({a, height(a), b, 70, a, 70, top, bottom, bottom});
  }
  return out;
}

TEST(SoftwareRaster, DrawsWhatSdlsSoftwareRendererDraws) {
  const uint32_t red = 0xFFE02010, blue = 0xFF1030D0, clearGreen = 0x8020C040, faint = 0x10FFFFFF;
  const std::vector<Case> cases = {
      {"flat opaque, both windings", {{3.2f, 2.7f, 60.9f, 9.1f, 20.4f, 50.6f, red, red, red}, {70, 5, 50, 40, 90, 60, blue, blue, blue}}, false},
      {"quad of two triangles, shared diagonal", {{10, 10, 80, 10, 80, 50, red, red, red}, {10, 10, 80, 50, 10, 50, red, red, red}}, true},
      // Two triangles that make a rectangle are a rectangle to SDL, with its own rounding.
      {"rectangles, fractional, in every corner order",
       {{2.4f, 2.7f, 10.2f, 2.7f, 10.2f, 10.9f, red, red, red}, {2.4f, 2.7f, 10.2f, 10.9f, 2.4f, 10.9f, red, red, red},
        {30.2f, 9.9f, 20.6f, 9.9f, 20.6f, 2.1f, blue, blue, blue}, {30.2f, 9.9f, 20.6f, 2.1f, 30.2f, 2.1f, blue, blue, blue},
        {50.5f, 2.5f, 60.4f, 2.5f, 50.5f, 12.4f, red, red, red}, {50.5f, 12.4f, 60.4f, 2.5f, 60.4f, 12.4f, red, red, red},
        {70.5f, 2.5f, 70.5f, 12.4f, 80.4f, 12.4f, red, red, red}, {80.4f, 12.4f, 80.4f, 2.5f, 70.5f, 2.5f, red, red, red},
        {2.9f, 40.1f, 3.8f, 40.1f, 3.8f, 40.8f, blue, blue, blue}, {2.9f, 40.1f, 3.8f, 40.8f, 2.9f, 40.8f, blue, blue, blue},
        {-3.5f, 50, 5.5f, 50, 5.5f, 70, blue, blue, blue}, {-3.5f, 50, 5.5f, 70, -3.5f, 70, blue, blue, blue},
        {40, 20, 60, 20, 60, 40, red, red, red}, {40, 20, 60, 40, 40, 40, red, red, blue}},
       false},
      {"translucent rectangles over translucent pixels",
       {{5.5f, 5.5f, 60.5f, 5.5f, 60.5f, 40.5f, clearGreen, clearGreen, clearGreen},
        {5.5f, 5.5f, 60.5f, 40.5f, 5.5f, 40.5f, clearGreen, clearGreen, clearGreen},
        {20, 20, 90, 20, 90, 60, faint, faint, faint}, {20, 20, 90, 60, 20, 60, faint, faint, faint},
        {10, 30, 30, 30, 30, 50, 0xC0102030, 0xC0102030, 0xC0102030}, {30, 50, 10, 50, 10, 30, 0xC0102030, 0xC0102030, 0xC0102030}},
       false},
      {"fan with shared edges, gradient", fan(48, 32, 30.5f, 13, 0xFFFFFFFF, blue), false},
      {"vertical gradient (sky)", {{-1, -1, 97, -1, 97, 65, 0xFF102040, 0xFF102040, 0xFFA0C0E0}, {-1, -1, 97, 65, -1, 65, 0xFF102040, 0xFFA0C0E0, 0xFFA0C0E0}}, false},
      {"gentle gradients rising and falling along the rows, blended",
       {{-2, 0, 97, 3, 0, 64, 0xFF204060, 0xFF263C64, 0xF0305070}, {97, 3, 95.5f, 63.7f, 0, 64, 0xFF263C64, 0xE8344A78, 0xF0305070}},
       true},
      {"three-colour gradient", {{2.5f, 60.5f, 48, 1, 93.7f, 55.2f, red, 0xFF20F040, blue}}, false},
      {"translucent flat and gradient, blended", {{5, 5, 90, 20, 30, 60, clearGreen, clearGreen, clearGreen}, {0, 60, 95, 0, 95, 63, faint, 0x00000000, 0xC0FF8000}}, true},
      {"opaque over translucent background, blended", {{4, 4, 92, 4, 48, 62, red, red, red}}, true},
      {"slivers and degenerate", {{0, 0, 95, 1, 95, 1.5f, red, red, red}, {10, 10, 20, 20, 30, 30, blue, blue, blue}, {40, 3, 41, 60, 40.5f, 30, red, blue, red}}, false},
      {"negative and fractional coordinates", {{-20.7f, -15.2f, 40.3f, -0.6f, 10.9f, 30.1f, red, blue, red}, {-0.5f, 40, 30, 63.9f, -0.9f, 63.9f, blue, blue, blue}}, true},
      {"far outside the target (a level-wide band)", {{-6e4f, -10, 6e4f, 20, -6e4f, 50, red, blue, red}, {-6e4f, 1e4f, 6e4f, 1e4f, 0, 2e4f, blue, blue, blue}}, false},
      {"clipped", {{-10, -10, 110, 5, 40, 80, red, blue, red}}, true, {20, 10, 40, 30}},
      {"horizontal edges on top and below, whole and fractional rows, both windings",
       {{10, 5.5f, 50, 5.5f, 30, 40, red, red, red}, {60, 50.5f, 75, 10, 90, 50.5f, blue, blue, blue},
        {5, 20, 20, 60, 40, 20, red, blue, red}, {50, 62, 94, 62, 70, 41.5f, clearGreen, red, blue}},
       true},
      {"a hill strip of narrow shaded columns", strip(-3.5f, 4.3f, 24, 0xFF60A040, 0xFF203010), false},
      {"a translucent hill strip", strip(1.2f, 6.1f, 16, 0xC080C060, 0x40102008), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint32_t> want = bySdl(c), got = byRaster(c);
    expectSamePixels(want, got);
  }
}

// What the library would draw as garbage or overflow on is skipped, or drawn as it should be.
// A kept frame is drawn a chunk of rows at a time: a fill drawn in strips of a few rows, one after
// another, must make the picture one pass over the whole target makes.
TEST(SoftwareRaster, AFillInStripsOfRowsDrawsWhatOnePassDraws) {
  constexpr int w = 1280, h = 720;
  std::vector<DrawVertex> v;
  std::vector<int> idx;
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 400; ++i) {  // large and small triangles, opaque and translucent, some off the edge
    const float cx = static_cast<float>(next() % 1500) - 110, cy = static_cast<float>(next() % 900) - 90;
    const float r = static_cast<float>(next() % 400) + 2;
    for (int k = 0; k < 3; ++k) {
      const float a = static_cast<float>(next() % 6283) / 1000.0f;
      v.push_back(vert(cx + r * std::cos(a), cy + r * std::sin(a), next() | (k == 0 ? 0xFF000000u : 0u)));
      idx.push_back(static_cast<int>(v.size()) - 1);
    }
  }
  for (bool blend : {false, true}) {
    SCOPED_TRACE(blend ? "blended" : "stored");
    std::vector<uint32_t> whole(w * h, 0xFF204060), strips(w * h, 0xFF204060);
    SoftwareRaster::fill({whole.data(), w, w, h, 0, 0, w, h}, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size()), blend);
    for (int y = 0; y < h; y += 7)
      SoftwareRaster::fill({strips.data(), w, w, h, 0, y, w, std::min(h, y + 7)}, v.data(), static_cast<int>(v.size()),
                           idx.data(), static_cast<int>(idx.size()), blend);
    int differ = 0;
    for (size_t i = 0; i < whole.size(); ++i) differ += whole[i] != strips[i];
    EXPECT_EQ(differ, 0);
  }
}

TEST(SoftwareRaster, SkipsWhatItCannotDrawAndDrawsHugeTrianglesWhole) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Input {
    std::string name;
    std::vector<DrawVertex> v;
    std::vector<int> idx;
    int drawn;  // pixels of the 16 x 16 target
  };
  const uint32_t w = 0xFFFFFFFF;
  const std::vector<Input> inputs = {
      {"indices out of range", {vert(0, 0, w), vert(16, 0, w), vert(16, 16, w)}, {0, 1, 3, -1, 1, 2, 7, 7, 7}, 0},
      {"not finite", {vert(nan, 0, w), vert(16, 0, w), vert(16, 16, w), vert(0, 0, w), vert(inf, 0, w)}, {0, 1, 2, 3, 4, 2}, 0},
      {"a trailing partial triangle", {vert(0, 0, w), vert(16, 0, w), vert(16, 16, w)}, {0, 1}, 0},
      {"far beyond 32-bit products", {vert(-3e9f, -3e9f, w), vert(3e9f, -3e9f, w), vert(0, 3e9f, w)}, {0, 1, 2}, 256},
      {"valid after invalid", {vert(0, 0, w), vert(16, 0, w), vert(16, 16, w), vert(0, 16, w)}, {0, 1, 9, 0, 1, 2, 0, 2, 3}, 256},
  };
  for (const Input& in : inputs) {
    SCOPED_TRACE(in.name);
    std::vector<uint32_t> px(16 * 16, 0);
    SoftwareRaster::fill({px.data(), 16, 16, 16, 0, 0, 16, 16}, in.v.data(), static_cast<int>(in.v.size()), in.idx.data(),
                         static_cast<int>(in.idx.size()), false);
    int drawn = 0;
    for (uint32_t p : px) drawn += p != 0;
    EXPECT_EQ(drawn, in.drawn);
  }
}

// A picture copied straight into the surface comes out as SDL's own copy of a texture makes it,
// blended or not, on an offscreen surface and on a window's (no alpha), clipped and off the edge.
TEST(SoftwareRaster, CopiesPicturesAsSdlCopiesTextures) {
  constexpr int kPw = 30, kPh = 20;
  std::vector<uint32_t> picture(kPw * kPh);
  for (int y = 0; y < kPh; ++y)
    for (int x = 0; x < kPw; ++x) {
      const uint32_t a = x < 3 ? 0 : x > 26 ? 255 : static_cast<uint32_t>((x * 37 + y * 11) % 256);
      picture[y * kPw + x] = a << 24 | static_cast<uint32_t>(x * 8) << 16 | static_cast<uint32_t>(255 - y * 9) << 8 | 0x40;
    }
  struct CopyCase {
    std::string name;
    int x, y;
    bool blend;
    SDL_Rect clip;  // empty: none
  };
  const std::vector<CopyCase> cases = {
      {"blended inside", 10, 7, true, {0, 0, 0, 0}},  {"stored as it is", 40, 30, false, {0, 0, 0, 0}},
      {"off the top left", -12, -5, true, {0, 0, 0, 0}}, {"off the bottom right", 80, 55, true, {0, 0, 0, 0}},
      {"clipped", 30, 20, true, {35, 22, 12, 9}},      {"wholly off to the right", 120, 10, true, {0, 0, 0, 0}},
      {"wholly off the top", 10, -40, false, {0, 0, 0, 0}}, {"beside the clip rectangle", 10, 10, true, {60, 5, 20, 20}},
  };
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const CopyCase& c : cases) {
      SCOPED_TRACE(c.name + (format == SDL_PIXELFORMAT_RGB888 ? ", window surface" : ""));
      auto run = [&](bool ours) {
        std::vector<uint32_t> px = background();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kW, kH, 32, kW * 4, format);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        if (c.clip.w > 0) SDL_RenderSetClipRect(r, &c.clip);
        if (ours) {
          SoftwareRaster::attach(r, s);
          EXPECT_TRUE(SoftwareRaster::copy(r, picture.data(), kPw, kPw, kPh, c.x, c.y, c.blend));
          SoftwareRaster::detach(r);
        } else {
          SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPw, kPh);
          SDL_UpdateTexture(t, nullptr, picture.data(), kPw * 4);
          SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
          const SDL_Rect dst{c.x, c.y, kPw, kPh};
          SDL_RenderCopy(r, t, nullptr, &dst);
          SDL_RenderFlush(r);
          SDL_DestroyTexture(t);
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
        if (format == SDL_PIXELFORMAT_RGB888)
          for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
      };
      const std::vector<uint32_t> want = run(false), got = run(true);
      expectSamePixels(want, got);
    }
}

// A frame whose calls are kept and then drawn in bands of rows on several threads must come out as
// the same calls drawn one by one: fills large and small, copies, turned and tinted pictures, each
// under the clip it was made with, and an SDL call in between (drawn after a settle, as callers do).
TEST(SoftwareRaster, AKeptFrameDrawsWhatDrawingAtOnceDraws) {
  constexpr int w = 1280, h = 720;
  uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<std::vector<DrawVertex>> meshes;
  for (int m = 0; m < 12; ++m) {
    std::vector<DrawVertex> v;
    const float cx = static_cast<float>(next() % 1500) - 110, cy = static_cast<float>(next() % 900) - 90;
    const float r = m < 3 ? 900 : static_cast<float>(next() % 300) + 3;
    for (int k = 0; k < 30; ++k) {
      const float a = static_cast<float>(next() % 6283) / 1000.0f;
      v.push_back(vert(cx + r * std::cos(a), cy + r * std::sin(a), next() | (k % 3 == 0 ? 0xFF000000u : 0u)));
    }
    meshes.push_back(std::move(v));
  }
  std::vector<int> idx(30);
  for (int i = 0; i < 30; ++i) idx[i] = i;
  std::vector<uint32_t> picture(64 * 48);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = next() | (i % 5 == 0 ? 0xFF000000u : 0u);
  Image sprite;
  sprite.width = 40;
  sprite.height = 30;
  sprite.rgba.resize(40 * 30 * 4);
  for (uint8_t& b : sprite.rgba) b = static_cast<uint8_t>(next() >> 24);

  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(format == SDL_PIXELFORMAT_RGB888 ? "window surface" : "offscreen surface");
    auto run = [&](bool kept) {
      std::vector<uint32_t> px(w * h, 0xFF304050);
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, format);
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
      SoftwareRaster::attach(r, s);
      if (kept) SoftwareRaster::record(r);
      const SDL_Rect clips[3] = {{0, 0, w, h}, {200, 150, 700, 333}, {-50, 600, 2000, 300}};
      for (int i = 0; i < 36; ++i) {
        if (i % 7 == 3) SDL_RenderSetClipRect(r, &clips[(i / 7) % 3]);
        if (i % 7 == 6) SDL_RenderSetClipRect(r, nullptr);
        const auto& v = meshes[static_cast<size_t>(i) % meshes.size()];
        switch (i % 4) {
          case 0:
            EXPECT_TRUE(SoftwareRaster::draw(r, v.data(), 30, idx.data(), 30, i % 8 != 0));
            break;
          case 1:
            EXPECT_TRUE(SoftwareRaster::copy(r, picture.data(), 64, 64, 48, static_cast<int>(next() % 1300) - 20,
                                             static_cast<int>(next() % 740) - 20, i % 3 != 0));
            break;
          case 2: {
            const Affine2 m = Affine2::translation({static_cast<float>(next() % 1300), static_cast<float>(next() % 740)}) *
                              Affine2::rotation(static_cast<float>(next() % 360)) * Affine2::scaling({2.5f, 1.5f});
            EXPECT_TRUE(SoftwareRaster::blit(r, sprite, m, i % 3 ? Color{1, 1, 1, 1} : Color{0.5f, 0.8f, 1, 0.7f}));
            break;
          }
          default: {
            SoftwareRaster::settle(r);
            SDL_SetRenderDrawColor(r, 200, 30, 90, 160);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            const SDL_Rect box{static_cast<int>(next() % 1200), static_cast<int>(next() % 650), 90, 70};
            SDL_RenderFillRect(r, &box);
          }
        }
      }
      SoftwareRaster::stop(r);
      SDL_RenderFlush(r);
      SoftwareRaster::detach(r);
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(s);
      return px;
    };
    seed = 4242;
    const std::vector<uint32_t> once = run(false);
    seed = 4242;
    const std::vector<uint32_t> kept = run(true);
    int differ = 0;
    for (size_t i = 0; i < once.size(); ++i) differ += once[i] != kept[i];
    EXPECT_EQ(differ, 0);
  }
}

// A picture drawn on a renderer keeps to the renderer's clip as it is now, not to one SDL last left
// on the surface (a scrolled list's, drawn before the clip was lifted).
TEST(SoftwareRaster, APictureKeepsToTheRenderersClipOfItsOwnCall) {
  constexpr int w = 64, h = 48;
  std::vector<uint32_t> px(w * h, 0xFF000000);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  SoftwareRaster::attach(r, s);
  const SDL_Rect small{2, 2, 4, 4};
  SDL_RenderSetClipRect(r, &small);
  SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
  SDL_RenderFillRect(r, nullptr);
  SDL_RenderFlush(r);
  SDL_RenderSetClipRect(r, nullptr);
  Image white;
  white.width = w;
  white.height = h;
  white.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  EXPECT_TRUE(SoftwareRaster::blit(r, white, Affine2{}, Color{1, 1, 1, 1}));
  int drawn = 0;
  for (uint32_t p : px) drawn += p == 0xFFFFFFFF;
  EXPECT_EQ(drawn, w * h);
  SoftwareRaster::detach(r);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace um
