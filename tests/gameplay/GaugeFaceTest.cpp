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
  const SDL_Color clear{150, 110, 70, 255};
  const auto own = drawFrames(surface, 0, 5, clear, recolour).pictures;
  const auto kept = drawFrames(surface, TextureAtlas::kPageSize, 5, clear, recolour);
  EXPECT_GT(kept.pages, 0) << "the dial went to the atlas";
  ASSERT_NE(own[0], own[4]) << "the new colour shows";
  for (int i = 0; i < 5; ++i) EXPECT_LE(largestDifference(own[i], kept.pictures[static_cast<size_t>(i)]), 3) << "frame " << i;
}
