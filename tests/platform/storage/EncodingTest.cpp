/*
 * Checks Base64 and PNG coding mainly by round trip: bytes are encoded, decoded again and compared
 * with the source, with fixed vectors pinning the exact Base64 text. testImage builds the pictures
 * for the PNG tests from a formula, so they need no sample files. The remaining tests feed broken
 * input and demand a failed result whose error text names the cause. One test chains both codecs,
 * image to PNG to text and back.
 */
#include <gtest/gtest.h>

#include "platform/storage/Base64.h"
#include "platform/storage/Png.h"

namespace um {
namespace {

TEST(Base64, KnownVectorsEncodeAndDecode) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // The pair fb ff splits into the six-bit groups 62, 63 and 60, which gives "+/8=" and so reaches
  // the last two characters of the alphabet. Strings holding zero bytes need an explicit length,
  // or the constructor would stop at the first zero.
  const std::vector<Case> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xfb\xff", 2), "+/8="},
      {std::string("\0\0\0", 3), "AAAA"},
      {"\x89PNG\r\n\x1a\n", "iVBORw0KGgo="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base64Encode(c.bytes), c.text) << c.text;
    auto back = base64Decode(c.text);
    ASSERT_TRUE(back) << c.text << ": " << back.error();
    EXPECT_EQ(std::string(back->begin(), back->end()), c.bytes) << c.text;
  }
}

TEST(Base64, EveryByteValueRoundTripsAtEveryLength) {
  Bytes all(256);
  // Values run down from 255, so even the one-byte prefix has its high bit set.
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(255 - i);
  // The lengths leave remainders 0, 1 and 2 when divided by 3, which covers no padding, two '='
  // and one '='. Only the 256-byte case contains each byte value.
  for (size_t len : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{4}, size_t{255}, size_t{256}}) {
    Bytes part(all.begin(), all.begin() + static_cast<ptrdiff_t>(len));
    std::string text = base64Encode(part);
    EXPECT_EQ(text.size() % 4, 0u);
    auto back = base64Decode(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, part) << len;
  }
}

TEST(Base64, BadInputFailsWithAReasonAndNoPartialResult) {
  struct Case {
    std::string text;
    std::string reason;  // a fragment of the error
  };
  // Length is judged before characters: "Zm9v\nZm9v" has 9 characters and fails on length, while
  // "Zm\n9" has 4 and gets as far as the newline, code 10. Characters that do not print well are
  // reported by number.
  const std::vector<Case> cases = {
      {"Zg=", "length"},
      {"Zm9vY", "length"},
      {"Zg=a", "character '='"},
      {"Z===", "character '='"},
      {"====", "character '='"},
      {"Zm9v====", "character '='"},
      {"Zg==Zg==", "character '='"},
      {"Zm9v\nZm9v", "length"},
      {"Zm 9", "code 32"},
      {"Zm\n9", "code 10"},
      {"Zm-9", "character '-'"},
      {"Zm_9", "character '_'"},
      {"Zm9\xc3", "code 195"},
      {std::string("Zm\0v", 4), "code 0"},
  };
  for (const auto& c : cases) {
    auto r = base64Decode(c.text);
    ASSERT_FALSE(r) << "accepted: " << c.text;
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.text << " gave: " << r.error();
  }
}

// Gives each channel its own pattern, so swapped channels or axes show up. Pixel (1, 2) becomes
// 37, 106, 33 with alpha 0, because 1 + 2 divides by 3. Values above 255 wrap in the cast.
Image testImage(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.pixel(x, y);
      p[0] = static_cast<uint8_t>(x * 37);
      p[1] = static_cast<uint8_t>(y * 53);
      p[2] = static_cast<uint8_t>((x ^ y) * 11);
      p[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 128 + x);  // clear pixels keep their colour
    }
  return img;
}

TEST(Png, RoundTripKeepsEveryPixelExactly) {
  // Width and height differ in the larger sizes, so mixing them up cannot pass.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 5}, std::pair{64, 3}, std::pair{160, 90}}) {
    Image img = testImage(w, h);
    auto png = encodePng(img);
    ASSERT_TRUE(png) << png.error();
    ASSERT_GT(png->size(), 8u);
    EXPECT_EQ((*png)[1], 'P');
    auto back = decodePng(*png);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_TRUE(back->rgba == img.rgba) << w << "x" << h;
  }
}

TEST(Png, ThroughBase64AsAThumbnailIsStored) {
  Image img = testImage(32, 18);
  std::string text = base64Encode(encodePng(img).value());
  auto bytes = base64Decode(text);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(decodePng(*bytes).value().rgba == img.rgba);
}

TEST(Png, GarbageAndTruncatedDataFailCleanly) {
  Bytes valid = encodePng(testImage(40, 40)).value();
  Bytes truncated(valid.begin(), valid.begin() + static_cast<ptrdiff_t>(valid.size() / 2));
  Bytes signatureThenJunk(valid.begin(), valid.begin() + 8);
  signatureThenJunk.resize(300, 0xAB);
  Bytes corruptedData = valid;
  // Damage starts behind the signature and header and spares the last 20 bytes, so the decoder has
  // to notice bad content, not a bad start. The PNG must be longer than 80 bytes for this to
  // change anything.
  for (size_t i = 60; i < corruptedData.size() - 20; i += 3) corruptedData[i] ^= 0x5A;
  std::string text = "not a png at all";
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"text", Bytes(text.begin(), text.end())},
      {"truncated", truncated},
      {"signature then junk", signatureThenJunk},
      {"corrupted pixels", corruptedData},
  };
  for (const auto& [name, bytes] : cases) {
    auto r = decodePng(bytes);
    EXPECT_FALSE(r) << name;
    if (!r) {
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(r.error().rfind("png: ", 0), 0u) << r.error();
    }
  }
}

TEST(Png, RefusesImagesThatDoNotHoldTheirPixels) {
  EXPECT_FALSE(encodePng(Image{}));
  Image shortBuffer = testImage(4, 4);
  // A 4 x 4 image needs 4 * 4 * 4 = 64 bytes; 10 are left, and the error must state the expected
  // size.
  shortBuffer.rgba.resize(10);
  auto r = encodePng(shortBuffer);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("expected 64"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace um
