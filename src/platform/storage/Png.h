#pragma once
// PNG encoding (libpng) and decoding (SDL2_image) of RGBA images in memory.
#include <span>

#include "platform/storage/Bytes.h"
#include "platform/storage/Image.h"
#include "platform/storage/Result.h"

namespace um {

// Fails for an empty image or one whose pixel buffer does not hold width * height * 4 bytes.
Result<Bytes> encodePng(const Image& image);
// The same picture as 8-bit RGB without alpha (the alpha channel is dropped).
Result<Bytes> encodePngRgb(const Image& image);
// Fails with SDL_image's message for data that is not a readable PNG; any PNG pixel format comes
// back as RGBA. A PNG whose header claims a side longer than maxSide is refused before anything is
// allocated for it.
Result<Image> decodePng(std::span<const uint8_t> data, int maxSide = 8192);

}  // namespace um
