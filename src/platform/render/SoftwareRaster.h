#pragma once
// Fills coloured triangles straight into 32-bit ARGB pixels, a row span at a time. It covers the
// same pixels and gives the same colours as SDL's software renderer (vertices cut to whole pixels,
// pixel centres sampled, shared edges drawn once), but finds each row's span by its edges instead
// of testing every pixel of the triangle's bounding box, fills rows of one colour at memory speed,
// and blends only the pixels that are translucent. Headless frames and screenshots draw through it.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/DrawBatch.h"
#include "platform/storage/Image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace um {

class SoftwareRaster {
 public:
  struct Target {
    uint32_t* pixels = nullptr;  // ARGB8888
    int pitch = 0;               // pixels from one row to the next
    int width = 0, height = 0;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // the drawn area, x1 and y1 excluded
  };

  // Every triangle of `indices` (three a triangle) in order. With `blend` a translucent pixel is
  // mixed over what is there (straight alpha, as SDL's blend mode); without it colours are stored
  // as they are. Triangles with indices out of range or coordinates that are not finite are
  // skipped; coordinates far off the target are pulled in to a range that cannot overflow.
  static void fill(const Target& target, const DrawVertex* vertices, int vertexCount, const int* indices,
                   int indexCount, bool blend);

  // SDL2 gives no way back from a software renderer to the surface it draws on, and UI code holds
  // only the renderer, so the render device pairs them here for as long as both live.
  static void attach(SDL_Renderer* renderer, SDL_Surface* surface);
  static void detach(SDL_Renderer* renderer);
  // Draws untextured triangles on the renderer's own surface when it is attached, draws there
  // unscaled and has no target texture set; false leaves them to SDL_RenderGeometry. Whatever SDL
  // has queued is drawn first, and its clip rectangle holds.
  static bool draw(SDL_Renderer* renderer, const DrawVertex* vertices, int vertexCount, const int* indices,
                   int indexCount, bool blend);
  // Whether the renderer draws on a surface of its own that draw() and copy() can reach.
  static bool attached(SDL_Renderer* renderer);
  // Copies w x h ARGB8888 pixels (`pitch` pixels a row), unscaled, to (x, y) on the renderer's
  // surface under the same conditions as draw(): blended as SDL blends a texture, or stored as
  // they are. SDL's own copy blends a pixel at a time; UI text and pictures are most of a frame's
  // copies. False leaves the copy to SDL_RenderCopy.
  static bool copy(SDL_Renderer* renderer, const uint32_t* pixels, int pitch, int w, int h, int x, int y, bool blend);

  // Where the colour channels of a 32-bit pixel sit, and its alpha bits (none in a window's RGB888).
  struct Format {
    uint32_t amask = 0xFF000000u;
    int rs = 16, gs = 8, bs = 0;
  };
  // Draws the straight-alpha RGBA picture `src` through `texToScreen` (texel corners to pixels),
  // colours multiplied by `tint`, blended over what is there; nearest texel, inside the clip. A
  // row's pixels depend only on that row, so the picture drawn in bands of rows is the same.
  static void blit(const Target& target, const Format& format, const Image& src, const Affine2& texToScreen, Color tint);
  // blit() on the renderer's surface under the same conditions as draw(); false leaves it undone.
  static bool blit(SDL_Renderer* renderer, const Image& src, const Affine2& texToScreen, Color tint);

  // A frame's drawing on an attached renderer can be kept and drawn at once: after record(), draw(),
  // copy() and blit() keep what they are given (vertices copied, copied pixels and pictures by
  // address) and settle() draws it all in bands of rows, each band on whichever thread is free, so
  // every thread works in a part of the picture that fits its cache. The picture is the one drawing
  // at once makes. Whoever draws on the renderer through SDL, or frees pixels or a picture that may
  // be kept, settles first; stop() settles and draws at once again.
  static void record(SDL_Renderer* renderer);
  static void settle(SDL_Renderer* renderer);
  static void stop(SDL_Renderer* renderer);
};

}  // namespace um
