/*
 * Holds triangles per renderer until the texture, clip or blend mode changes or too many vertices
 * wait, then sends them under the state they were added with. draw() chooses between keeping and
 * sending at once, and copy() builds a textured quad for it. A renderer's entry is made when it is
 * first asked about and lasts until forget(). The entries sit in one static list without a lock,
 * so calls must not overlap between threads.
 */
#include "platform/render/GeometryQueue.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace um {
namespace {

// The texture, clip and blend mode describe the waiting triangles and mean nothing while indices
// is empty.
struct Kept {
  SDL_Renderer* renderer = nullptr;
  bool accelerated = false;
  SDL_Texture* texture = nullptr;
  bool clipped = false;
  SDL_Rect clip{};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  std::vector<DrawVertex> vertices;
  std::vector<int> indices;
};

// One a renderer that has drawn through it; a handful at most.
std::vector<Kept>& kept() {
  static std::vector<Kept> all;
  return all;
}

// The pointer leads into a vector: a new entry or forget() can move what it points to, so it must
// not be held across either.
Kept* find(SDL_Renderer* renderer) {
  for (Kept& k : kept())
    if (k.renderer == renderer) return &k;
  return nullptr;
}

void send(Kept& k) {
  if (k.indices.empty()) return;
  SDL_Renderer* r = k.renderer;
  // The renderer's present clip and blend mode are remembered and put back after the draw, so a
  // flush leaves the caller's state as it was.
  const bool clipNow = SDL_RenderIsClipEnabled(r);
  SDL_Rect now{};
  SDL_RenderGetClipRect(r, &now);
  SDL_BlendMode blendNow = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(r, &blendNow);
  // The rectangles matter only when both states are clipped; two unclipped states are equal
  // whatever the rectangles hold.
  const bool sameClip = clipNow == k.clipped && (!clipNow || SDL_RectEquals(&now, &k.clip));
  if (!sameClip) SDL_RenderSetClipRect(r, k.clipped ? &k.clip : nullptr);
  if (blendNow != k.blend) SDL_SetRenderDrawBlendMode(r, k.blend);
  SDL_RenderGeometry(r, k.texture, reinterpret_cast<const SDL_Vertex*>(k.vertices.data()), static_cast<int>(k.vertices.size()),
                     k.indices.data(), static_cast<int>(k.indices.size()));
  if (!sameClip) SDL_RenderSetClipRect(r, clipNow ? &now : nullptr);
  if (blendNow != k.blend) SDL_SetRenderDrawBlendMode(r, blendNow);
  k.vertices.clear();
  k.indices.clear();
}

// Decides only whether the waiting triangles go first: 65000 waiting and 600 new ones make 65600,
// so the old are sent. A single larger mesh is still taken whole.
constexpr size_t kMaxVertices = 65536;

Kept& entry(SDL_Renderer* renderer) {
  if (Kept* k = find(renderer)) return *k;
  SDL_RendererInfo info{};
  Kept& k = kept().emplace_back();
  k.renderer = renderer;
  // When SDL cannot describe the renderer this stays false, and draw() sends at once.
  k.accelerated = SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
  return k;
}

}  // namespace

bool GeometryQueue::pays(SDL_Renderer* renderer) { return renderer && entry(renderer).accelerated; }

void GeometryQueue::add(SDL_Renderer* renderer, SDL_Texture* texture, const DrawVertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
  if (!renderer || vertexCount <= 0 || indexCount < 3) return;
  Kept* k = &entry(renderer);
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_Rect clip{};
  if (clipped) SDL_RenderGetClipRect(renderer, &clip);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  // Compared before the fields below are overwritten, because send() needs the state the old
  // triangles were added under.
  if (!k->indices.empty() && (texture != k->texture || clipped != k->clipped || (clipped && !SDL_RectEquals(&clip, &k->clip)) || blend != k->blend ||
                              k->vertices.size() + static_cast<size_t>(vertexCount) > kMaxVertices))
    send(*k);
  k->texture = texture;
  k->clipped = clipped;
  k->clip = clip;
  k->blend = blend;
  // Taken after a possible send(), which restarts the count at 0.
  const int base = static_cast<int>(k->vertices.size());
  k->vertices.insert(k->vertices.end(), vertices, vertices + vertexCount);
  // Out-of-range indices stay out of range (SDL rejects the whole call for one), so they are dropped here.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    // With 100 vertices waiting, a triangle 0, 1, 2 is stored as 100, 101, 102. One bad index
    // drops its own triangle and no other.
    const bool ok = std::all_of(indices + i, indices + i + 3, [&](int v) { return v >= 0 && v < vertexCount; });
    if (ok)
      for (int j = 0; j < 3; ++j) k->indices.push_back(base + indices[i + j]);
  }
}

void GeometryQueue::draw(SDL_Renderer* renderer, SDL_Texture* texture, const DrawVertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
  if (pays(renderer)) {
    add(renderer, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices, indexCount);
}

void GeometryQueue::copy(SDL_Renderer* renderer, SDL_Texture* texture, int texW, int texH, int sx, int sy, int sw, int sh,
                         int dx, int dy, uint8_t alpha) {
  if (!texture || sw <= 0 || sh <= 0 || texW <= 0 || texH <= 0) return;
  const float w = static_cast<float>(texW), h = static_cast<float>(texH);
  const float x0 = static_cast<float>(dx), y0 = static_cast<float>(dy), x1 = x0 + static_cast<float>(sw), y1 = y0 + static_cast<float>(sh);
  // Texels become fractions of the texture: 16 texels from sx 32 in a width of 64 run from 0.5 to
  // 0.75.
  const float u0 = static_cast<float>(sx) / w, v0 = static_cast<float>(sy) / h;
  const float u1 = static_cast<float>(sx + sw) / w, v1 = static_cast<float>(sy + sh) / h;
  // White corners leave the texture's colours unchanged, so only `alpha` has an effect.
  const DrawVertex quad[4] = {{x0, y0, 255, 255, 255, alpha, u0, v0}, {x1, y0, 255, 255, 255, alpha, u1, v0},
                              {x1, y1, 255, 255, 255, alpha, u1, v1}, {x0, y1, 255, 255, 255, alpha, u0, v1}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  draw(renderer, texture, quad, 4, idx, 6);
}

void GeometryQueue::flush(SDL_Renderer* renderer) {
  if (Kept* k = find(renderer)) send(*k);
}

void GeometryQueue::forget(SDL_Renderer* renderer) {
  // Waiting triangles are discarded, not sent. The accelerated flag goes too, so a later renderer
  // at the same address is asked afresh.
  std::erase_if(kept(), [&](const Kept& k) { return k.renderer == renderer; });
}

}  // namespace um
