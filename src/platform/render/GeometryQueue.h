#pragma once
// Triangles for a renderer that SDL draws on (OpenGL), kept while they share a texture (or none), a
// clip and a blend mode and sent as one SDL_RenderGeometry: an interface sends hundreds of small shapes a frame
// (a gauge's ticks, an icon's parts, a panel's tiles), and a software OpenGL pays for every call it gets. The order
// of drawing holds because whoever draws through SDL settles first (SoftwareRaster::settle sends
// what is kept here too).
#include "platform/render/DrawBatch.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace um {

class GeometryQueue {
 public:
  // Whether keeping is worth it: not for a software renderer, whose calls cost nothing extra.
  static bool pays(SDL_Renderer* renderer);
  // Keeps the triangles under the renderer's clip and draw blend mode as they are now. A texture is
  // sampled with its own blend and scale modes, and must keep its colour and alpha modulation until
  // the next flush, and live until then: whoever destroys a texture it may have given flushes first.
  static void add(SDL_Renderer* renderer, SDL_Texture* texture, const DrawVertex* vertices, int vertexCount,
                  const int* indices, int indexCount);
  // add() where keeping pays, else SDL_RenderGeometry at once.
  static void draw(SDL_Renderer* renderer, SDL_Texture* texture, const DrawVertex* vertices, int vertexCount,
                   const int* indices, int indexCount);
  // The region (sx, sy, sw, sh) of a texture of texW x texH texels drawn unscaled at (dx, dy) as two
  // triangles through draw(), its alpha scaled by `alpha`.
  static void copy(SDL_Renderer* renderer, SDL_Texture* texture, int texW, int texH, int sx, int sy, int sw, int sh,
                   int dx, int dy, uint8_t alpha = 255);
  // Sends what is kept for the renderer, under the clip and blend mode it was kept with.
  static void flush(SDL_Renderer* renderer);
  // Drops what is kept for a renderer about to be destroyed.
  static void forget(SDL_Renderer* renderer);
};

}  // namespace um
