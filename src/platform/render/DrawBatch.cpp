/*
 * Gathers sprites, quads, triangles and raw meshes into one vertex array and one index array, so
 * that many shapes leave in few draws. Each add method first settles the texture and, for
 * untextured shapes, the blend state; a change in either flushes what was gathered under the old
 * state, which keeps the drawing order. Only then does it append its vertices, with indices offset
 * by the vertices already waiting. A flush offers untextured triangles to SoftwareRaster, gives
 * SDL the rest and empties the arrays.
 */
#include "platform/render/DrawBatch.h"

#include <SDL.h>

#include <cstddef>
#include <span>

#include "platform/render/SoftwareRaster.h"

namespace um {

// flush() reinterprets the vertex array as SDL_Vertex, so a field added or moved on either side
// has to stop the build here.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the cast within 0 to
// 255.
static uint8_t channel(float v) { return static_cast<uint8_t>(mathf::clamp01(v) * 255.0f + 0.5f); }

DrawVertex DrawBatch::vertex(Vec2 p, Color c) {
  return {p.x, p.y, channel(c.r), channel(c.g), channel(c.b), channel(c.a), 0, 0};
}

void DrawBatch::useTexture(SDL_Texture* texture) {
  if (texture == texture_) return;
  // Must run before the assignment: flush() draws with texture_, and the waiting triangles belong
  // to the old one.
  flush(renderer_);
  texture_ = texture;
}

bool DrawBatch::anyTranslucent(const DrawVertex* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (v[i].a != 255) return true;
  return false;
}

// Textured quads don't pass through here, so blend_ keeps the value of the last untextured shape;
// flush() reads it only when there is no texture.
void DrawBatch::useBlend(bool blend) {
  if (blend == blend_) return;
  flush(renderer_);
  blend_ = blend;
}

void DrawBatch::addTexturedQuad(SDL_Texture* texture, const DrawVertex (&c)[4]) {
  useTexture(texture);
  // Read after useTexture(), whose flush may have emptied the array. With 8 vertices waiting, the
  // quad's indices are 8, 9, 10 and 8, 10, 11.
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), c, c + 4);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawBatch::addSprite(const VectorSprite& s, const Affine2& t, Color tint) {
  addSpriteRange(s, t, tint,
                 {0, static_cast<int>(s.indices.size()), 0, static_cast<int>(s.vertices.size())});
}

void DrawBatch::addSpriteRange(const VectorSprite& s, const Affine2& t, Color tint, const SpriteRange& range) {
  useTexture(nullptr);
  scratch_.clear();
  scratch_.reserve(static_cast<size_t>(range.vertexCount));
  const auto* first = s.vertices.data() + range.firstVertex;
  for (const auto* v = first; v != first + range.vertexCount; ++v)
    scratch_.push_back(vertex(t.apply(v->position), v->color * tint));
  // The range's indices, counted from its first vertex.
  std::span<const int> idx(s.indices.data() + range.firstIndex, static_cast<size_t>(range.indexCount));
  // scratch_ starts at the range's first vertex while the indices count from the sprite's: with
  // firstVertex 40, index 42 means scratch_[2].
  const int shift = range.firstVertex;
  // A triangle clear at every corner paints nothing (an art tile's bounds marker): left out, it costs
  // neither a draw nor, on OpenGL, a change of blend mode between two opaque runs.
  auto clear = [&](size_t k) {
    for (int q = 0; q < 3; ++q) {
      const auto i = static_cast<size_t>(idx[3 * k + static_cast<size_t>(q)] - shift);
      if (i >= scratch_.size() || scratch_[i].a != 0) return false;
    }
    return true;
  };
  // Looks for the first clear triangle before copying anything, so a range without one keeps
  // reading the sprite's own indices.
  size_t firstClear = 0;
  while (firstClear < idx.size() / 3 && !clear(firstClear)) ++firstClear;
  if (firstClear < idx.size() / 3) {
    // With triangle 2 of 5 clear, this copies the six indices before it and the loop appends
    // triangles 3 and 4.
    shown_.assign(idx.begin(), idx.begin() + static_cast<ptrdiff_t>(3 * firstClear));
    for (size_t k = firstClear + 1; k < idx.size() / 3; ++k)
      if (!clear(k)) shown_.insert(shown_.end(), idx.begin() + static_cast<ptrdiff_t>(3 * k), idx.begin() + static_cast<ptrdiff_t>(3 * k + 3));
    // From here idx points into shown_, which must stay unchanged until the method returns.
    idx = shown_;
    if (idx.empty()) return;
  }
  // Runs of opaque and of translucent triangles, in order: an opaque sky or hill under a few
  // translucent stars or clear corner points goes out without blending, which costs a GPU (and
  // Mesa's software one most) far less per pixel. A mesh that alternates more is sent whole.
  constexpr int kMaxRuns = 4;
  const size_t tris = idx.size() / 3;
  auto translucent = [&](size_t k) {
    for (int q = 0; q < 3; ++q) {
      const auto i = static_cast<size_t>(idx[3 * k + static_cast<size_t>(q)] - shift);
      // One corner below full alpha is enough, since the colours in between are blended from all
      // three.
      if (i < scratch_.size() && scratch_[i].a != 255) return true;
    }
    return false;
  };
  int runs = 0;
  // Opaque, opaque, translucent, opaque counts as 3 runs. Counting stops at 5, where the answer is
  // already known.
  for (size_t k = 0; k < tris && runs <= kMaxRuns; ++k)
    if (k == 0 || translucent(k) != translucent(k - 1)) ++runs;
  if (runs > kMaxRuns || runs <= 1) {
    useBlend(anyTranslucent(scratch_.data(), scratch_.size()));
    // May be negative: with 10 vertices waiting and a shift of 40, base is -30 and index 42
    // becomes 12.
    const int base = static_cast<int>(vertices_.size()) - shift;
    vertices_.insert(vertices_.end(), scratch_.begin(), scratch_.end());
    indices_.reserve(indices_.size() + idx.size());
    for (int i : idx) indices_.push_back(base + i);
    return;
  }
  for (size_t k = 0; k < tris;) {
    const bool blend = translucent(k);
    size_t end = k + 1;
    while (end < tris && translucent(end) == blend) ++end;
    // Neighbouring runs differ in blending, so each run after the first flushes here. That empties
    // vertices_, which is why the base is taken again and the vertices are appended again for each
    // run.
    useBlend(blend);
    const int base = static_cast<int>(vertices_.size()) - shift;
    vertices_.insert(vertices_.end(), scratch_.begin(), scratch_.end());
    for (size_t i = 3 * k; i < 3 * end; ++i) indices_.push_back(base + idx[i]);
    k = end;
  }
}

void DrawBatch::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  useTexture(nullptr);
  useBlend(color.a < 1);
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(vertex(a, color));
  vertices_.push_back(vertex(b, color));
  vertices_.push_back(vertex(c, color));
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

// Both triangles share the diagonal from a to c, so the corners have to be given in order round
// the outline.
void DrawBatch::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
  useTexture(nullptr);
  useBlend(color.a < 1);
  const int base = static_cast<int>(vertices_.size());
  for (Vec2 p : {a, b, c, d}) vertices_.push_back(vertex(p, color));
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawBatch::addMesh(const DrawVertex* v, int vc, const int* idx, int ic) {
  useTexture(nullptr);
  useBlend(anyTranslucent(v, static_cast<size_t>(vc)));
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + vc);
  for (int i = 0; i < ic; ++i) indices_.push_back(base + idx[i]);
}

void DrawBatch::flush(SDL_Renderer* renderer) {
  const int vertexCount = static_cast<int>(vertices_.size()), indexCount = static_cast<int>(indices_.size());
  // Headless, the span filler draws what SDL would, many times faster.
  const bool filled = !texture_ && renderer && indexCount > 0 &&
                      SoftwareRaster::draw(renderer, vertices_.data(), vertexCount, indices_.data(), indexCount, blend_);
  if (renderer && indexCount > 0 && !filled) {
    SoftwareRaster::settle(renderer);  // what was kept lands first
    // Without a texture SDL blends by the renderer's draw mode. A blended flush does not set that
    // mode itself, so BLEND has to be put back after the opaque draw.
    if (!texture_ && !blend_) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()), vertexCount,
                       indices_.data(), indexCount);
    if (!texture_ && !blend_) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  // Runs even when nothing was drawn: with a null renderer the waiting triangles are dropped.
  clear();
}

void DrawBatch::clear() {
  // Counted before the indices go; trianglesAdded() adds those still waiting, so a triangle is
  // counted once.
  added_ += indices_.size() / 3;
  vertices_.clear();
  indices_.clear();
}

}  // namespace um
