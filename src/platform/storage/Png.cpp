/*
 * Turns RGBA images into PNG bytes in memory and back. Both encoders check the buffer against the
 * dimensions, then hand tightly packed rows to one shared libpng writer, which appends to a byte
 * vector through callbacks; the RGB one repacks the pixels first. Decoding reads the size from the
 * raw header, lets SDL_image decode, converts the surface to RGBA and copies it out. Failures
 * return as messages starting with "png: ".
 */
#include "platform/storage/Png.h"

#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace um {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

namespace {

// PNG encoding through libpng itself, set for speed: screenshots and thumbnails are written while
// the game runs, and the fastest deflate level with one cheap row filter costs a few tenths of the
// default's time for files a fifth larger.
struct PngWriteState {
  Bytes* out;
  char error[160];
};

void pngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* st = static_cast<PngWriteState*>(png_get_io_ptr(png));
  st->out->insert(st->out->end(), data, data + n);
}

// Memory needs no flushing, but given a null flush function libpng would use its own, which treats
// the io pointer as a FILE*.
void pngFlush(png_structp) {}

// libpng forbids an error handler to return, so this keeps the message, cut to 159 characters, and
// jumps back into writePng.
[[noreturn]] void pngError(png_structp png, png_const_charp message) {
  auto* st = static_cast<PngWriteState*>(png_get_error_ptr(png));
  std::snprintf(st->error, sizeof st->error, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Only trivially destructible locals live here: libpng reports errors by longjmp.
bool writePng(PngWriteState* st, png_bytep* rows, int width, int height, int channels) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, st, pngError, pngWarning);
  if (!png) {
    std::snprintf(st->error, sizeof st->error, "cannot start the encoder");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Control arrives here a second time when pngError jumps, with the message already in st; both
  // structs are then freed. The calls below need this jump point set first.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, st, pngWrite, pngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  // Up stores each byte minus the one above it, so areas repeated from row to row become zeros,
  // which even level 1 packs well.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  // Only the pointers are kept, so the caller's rows and pixels must outlive the write.
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

Result<Bytes> savePng(const uint8_t* pixels, int width, int height, int channels) {
  Bytes out;
  // A starting guess of a quarter of the raw size, to save regrowth: 1920 x 1080 RGBA reserves
  // 2,073,600 bytes. Larger output still fits, as the vector grows.
  out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels) / 4);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(pixels + y * stride);
  PngWriteState st{&out, {}};
  if (!writePng(&st, rows.data(), width, height, channels)) return Failure{std::string("png: ") + st.error};
  if (out.empty()) return Failure{"png: the encoder wrote nothing"};
  return out;
}

// savePng trusts its dimensions, so this check is what keeps the row pointers inside the buffer.
Status checkImage(const Image& image) {
  if (image.empty()) return Failure{"png: cannot encode an empty image"};
  const size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
  if (image.rgba.size() != expected)
    return Failure{"png: the image holds " + std::to_string(image.rgba.size()) + " bytes, expected " +
                   std::to_string(expected)};
  return {};
}

}  // namespace

Result<Bytes> encodePng(const Image& image) {
  if (Status st = checkImage(image); !st) return Failure{st.error()};
  return savePng(image.rgba.data(), image.width, image.height, 4);
}

Result<Bytes> encodePngRgb(const Image& image) {
  if (Status st = checkImage(image); !st) return Failure{st.error()};
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
    rgb[i * 3] = image.rgba[i * 4];
    rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
    rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
  }
  return savePng(rgb.data(), image.width, image.height, 3);
}

Result<Image> decodePng(std::span<const uint8_t> data, int maxSide) {
  if (data.empty()) return Failure{"png: no data"};
  // The header's size comes first (signature, IHDR length and type, then width and height).
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach just past the height, which fills bytes 20 to 23, so both be32 reads stay in
  // bounds.
  bool signed_ = data.size() >= 24 && std::memcmp(data.data(), kSignature, 8) == 0;
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
           static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
  };
  // Data without a full header counts as 1 x 1, passing the size test so that the checks below
  // report what is wrong.
  uint32_t w = signed_ ? be32(16) : 1, h = signed_ ? be32(20) : 1;
  if (w == 0 || h == 0 || w > static_cast<uint32_t>(maxSide) || h > static_cast<uint32_t>(maxSide))
    return Failure{"png: the image claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                   std::to_string(maxSide) + " a side"};
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (!rw) return Failure{std::string("png: ") + SDL_GetError()};
  if (!IMG_isPNG(rw)) {
    SDL_RWclose(rw);
    return Failure{"png: the data is not a PNG image"};
  }
  // The 1 hands rw over: SDL_image closes it on success and failure alike, so only the early
  // return above closes it by hand.
  SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, "PNG"));
  if (!loaded) return Failure{std::string("png: cannot decode: ") + IMG_GetError()};
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Failure{std::string("png: ") + SDL_GetError()};

  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const size_t row = static_cast<size_t>(image.width) * 4;
  // Copied row by row because a surface's pitch may exceed width * 4, while Image has no padding.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * row, src + static_cast<size_t>(y) * rgba->pitch, row);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace um
