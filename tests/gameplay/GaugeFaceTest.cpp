// A dashboard dial kept as one picture where pictures share an atlas.
#include <SDL.h>

#include "gameplay/GaugeFace.h"
#include "platform/render/TextureAtlas.h"
#include "platform/ui/UiFixture.h"

using namespace um;
using namespace um::ui;

namespace {

class GaugeFaceTest : public ui::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    canvas->setScreenSize(640, 360);
    dial = &createUiObject(*canvasObj, "Dial");
    dial->place({0.5f, 0.5f}, {0, 0}, {400, 400});
    face = &dial->gameObject().addComponent<GaugeFace>();
    face->dangerTo = 0.2f;
  }
  void TearDown() override { SDL_FreeSurface(surface); }

  // Frames on a renderer of their own, with or without an atlas; `between` runs before each frame.
  template <class F>
  std::vector<std::vector<uint32_t>> frames(bool atlas, int count, F&& between) {
    canvas->releaseTextures();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (atlas) TextureAtlas::enableFor(r, TextureAtlas::kPageSize);
    std::vector<std::vector<uint32_t>> out;
    for (int i = 0; i < count; ++i) {
      between(i);
      frame();
      TextureAtlas::beginFrame(r);
      SDL_SetRenderDrawColor(r, 150, 110, 70, 255);
      SDL_RenderClear(r);
      canvas->draw(r);
      SDL_RenderPresent(r);
      const auto* p = static_cast<const uint32_t*>(surface->pixels);
      out.emplace_back(p, p + surface->w * surface->h);
    }
    if (atlas) {
      EXPECT_GT(TextureAtlas::of(r)->pages(), 0) << "the dial went to the atlas";
    }
    canvas->releaseTextures();
    TextureAtlas::forget(r);
    SDL_DestroyRenderer(r);
    return out;
  }
  // The largest difference of a channel between two pictures.
  static int most(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int m = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int s = 0; s < 32; s += 8)
        m = std::max(m, std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF)));
    return m;
  }

  SDL_Surface* surface = nullptr;
  RectTransform* dial = nullptr;
  GaugeFace* face = nullptr;
};

}  // namespace

// Kept as a picture, the dial lands as its shapes do, soft shadow and all (a picture cut too tight
// would clip the shadow), and a change of its look shows in the next frames, not the old picture.
TEST_F(GaugeFaceTest, TheKeptDialLooksAsItsShapesAndFollowsItsLook) {
  const Color blue = Color::rgb8(20, 60, 160);
  auto recolour = [&](int i) { face->face = i < 3 ? Color::rgb8(30, 26, 44) : blue; };
  const auto own = frames(false, 5, recolour);
  const auto kept = frames(true, 5, recolour);
  ASSERT_NE(own[0], own[4]) << "the new colour shows";
  for (int i = 0; i < 5; ++i) EXPECT_LE(most(own[i], kept[i]), 3) << "frame " << i;
}
