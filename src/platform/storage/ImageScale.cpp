/*
 * Shrinks an RGBA picture by plain averaging, alpha included as a fourth channel; malformed or too
 * small input gives an empty image.
 */
#include "platform/storage/ImageScale.h"

namespace um {

Image downscaleQuarter(const Image& image) {
  Image out;
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return out;
  out.width = image.width / 4;
  out.height = image.height / 4;
  if (out.empty()) return {};
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) {
          const uint8_t* p = image.pixel(x * 4 + dx, y * 4 + dy);
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      uint8_t* q = out.pixel(x, y);
      // Adding half the divisor rounds to nearest: a sum of 40 gives 48 / 16 = 3, not 2.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<uint8_t>((sum[c] + 8) / 16);
    }
  return out;
}

}  // namespace um
