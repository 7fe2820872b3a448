#include "platform/storage/Png.h"

#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace um {
namespace {

// An SDL stream that appends to a byte vector, so IMG_SavePNG_RW can write into memory.
struct GrowingBuffer {
  Bytes bytes;
  size_t position = 0;
};

Sint64 bufferSize(SDL_RWops* rw) {
  return static_cast<Sint64>(static_cast<GrowingBuffer*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 bufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->position)
                                                                  : static_cast<Sint64>(b->bytes.size());
  Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start");
  b->position = static_cast<size_t>(to);
  return to;
}

size_t bufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t bufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* b = static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
  size_t n = size * count;
  if (b->position + n > b->bytes.size()) b->bytes.resize(b->position + n);
  std::memcpy(b->bytes.data() + b->position, data, n);
  b->position += n;
  return count;
}

int bufferClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

namespace {

Result<Bytes> savePng(SDL_Surface* surface) {
  GrowingBuffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return Failure{std::string("png: ") + SDL_GetError()};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = bufferSize;
  rw->seek = bufferSeek;
  rw->read = bufferRead;
  rw->write = bufferWrite;
  rw->close = bufferClose;
  rw->hidden.unknown.data1 = &buffer;
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return Failure{std::string("png: ") + IMG_GetError()};
  if (buffer.bytes.empty()) return Failure{"png: the encoder wrote nothing"};
  return std::move(buffer.bytes);
}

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
  // SDL only reads the pixels here, but its API takes them as non-const.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return Failure{std::string("png: ") + SDL_GetError()};
  return savePng(surface.get());
}

Result<Bytes> encodePngRgb(const Image& image) {
  if (Status st = checkImage(image); !st) return Failure{st.error()};
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
    rgb[i * 3] = image.rgba[i * 4];
    rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
    rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), image.width, image.height, 24, image.width * 3,
                                                        SDL_PIXELFORMAT_RGB24));
  if (!surface) return Failure{std::string("png: ") + SDL_GetError()};
  return savePng(surface.get());
}

Result<Image> decodePng(std::span<const uint8_t> data, int maxSide) {
  if (data.empty()) return Failure{"png: no data"};
  // The header's size comes first (signature, IHDR length and type, then width and height).
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  bool signed_ = data.size() >= 24 && std::memcmp(data.data(), kSignature, 8) == 0;
  auto be32 = [&](size_t at) {
    return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
           static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
  };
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
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * row, src + static_cast<size_t>(y) * rgba->pitch, row);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return image;
}

}  // namespace um
