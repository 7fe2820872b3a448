// Thumbnails: which part of the screen is taken on screens of every shape, and a captured picture
// through the stored text and back, pixel for pixel a quarter of the screen's middle.
#include <gtest/gtest.h>

#include "editor/LevelSlots.h"
#include "platform/storage/Base64.h"
#include "platform/storage/Png.h"

namespace um {
namespace {

TEST(Thumbnail, CapturesTheMiddleFourByThreeOfAnyScreen) {
  struct Case {
    int w, h;
    LevelSlots::Rect r;
  };
  const Case cases[] = {
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 720, {160, 0, 960, 720}},
      {1440, 1080, {0, 0, 1440, 1080}},
      {800, 800, {0, 100, 800, 600}},    // narrower than 4:3: the full width
      {720, 1280, {0, 370, 720, 540}},   // portrait
      {0, 720, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    LevelSlots::Rect r = LevelSlots::captureRect(c.w, c.h);
    EXPECT_EQ(r.x, c.r.x);
    EXPECT_EQ(r.y, c.r.y);
    EXPECT_EQ(r.width, c.r.width);
    EXPECT_EQ(r.height, c.r.height);
    EXPECT_LE(r.x + r.width, c.w);
    EXPECT_LE(r.y + r.height, c.h);
  }
}

TEST(Thumbnail, ACapturedPictureComesBackAsAQuarterOfTheMiddle) {
  // A screen of 4 x 4 blocks of one colour each, the columns outside the middle painted red.
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{600, 720}}) {
    SCOPED_TRACE(w);
    Image screen;
    screen.width = w;
    screen.height = h;
    screen.rgba.resize(static_cast<size_t>(w) * h * 4);
    LevelSlots::Rect r = LevelSlots::captureRect(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = screen.pixel(x, y);
        bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        int bx = (x - r.x) / 4, by = (y - r.y) / 4;
        p[0] = inside ? static_cast<uint8_t>(bx % 200) : 255;
        p[1] = inside ? static_cast<uint8_t>(by % 200) : 0;
        p[2] = inside ? 77 : 0;
        p[3] = 128;  // the screen's alpha never reaches the file
      }
    std::string text = LevelSlots::thumbnailText(screen).value();
    EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
    Bytes png = base64Decode(text).value();
    EXPECT_EQ(png[25], 2) << "8-bit RGB, no alpha";
    Image back = LevelSlots::thumbnailPicture(text).value();
    ASSERT_EQ(back.width, r.width / 4);
    ASSERT_EQ(back.height, r.height / 4);
    for (int y = 0; y < back.height; y += 7)
      for (int x = 0; x < back.width; x += 5) {
        const uint8_t* p = back.pixel(x, y);
        ASSERT_EQ(p[0], x % 200) << x << "," << y;
        ASSERT_EQ(p[1], y % 200) << x << "," << y;
        ASSERT_EQ(p[2], 77);
        ASSERT_EQ(p[3], 255);
      }
  }
}

}  // namespace
}  // namespace um
