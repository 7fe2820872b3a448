#include "platform/render/DrawBatch.h"

#include <SDL.h>

#include <cstddef>

#include "platform/render/SoftwareRaster.h"

namespace um {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

static uint8_t channel(float v) { return static_cast<uint8_t>(mathf::clamp01(v) * 255.0f + 0.5f); }

DrawVertex DrawBatch::vertex(Vec2 p, Color c) {
  return {p.x, p.y, channel(c.r), channel(c.g), channel(c.b), channel(c.a), 0, 0};
}

void DrawBatch::useTexture(SDL_Texture* texture) {
  if (texture == texture_) return;
  flush(renderer_);
  texture_ = texture;
}

bool DrawBatch::anyTranslucent(const DrawVertex* v, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (v[i].a != 255) return true;
  return false;
}

void DrawBatch::useBlend(bool blend) {
  if (blend == blend_) return;
  flush(renderer_);
  blend_ = blend;
}

void DrawBatch::addTexturedQuad(SDL_Texture* texture, const DrawVertex (&c)[4]) {
  useTexture(texture);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), c, c + 4);
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawBatch::addSprite(const VectorSprite& s, const Affine2& t, Color tint) {
  useTexture(nullptr);
  const size_t first = vertices_.size();
  vertices_.reserve(vertices_.size() + s.vertices.size());
  for (const auto& v : s.vertices) vertices_.push_back(vertex(t.apply(v.position), v.color * tint));
  if (anyTranslucent(vertices_.data() + first, s.vertices.size()) != blend_) {
    // Move this mesh's vertices out, flush the run before it, and start a run of the other kind.
    std::vector<DrawVertex> mine(vertices_.begin() + static_cast<long>(first), vertices_.end());
    vertices_.resize(first);
    useBlend(!blend_);
    vertices_.insert(vertices_.end(), mine.begin(), mine.end());
  }
  const int base = static_cast<int>(vertices_.size() - s.vertices.size());  // the flush may have moved it
  indices_.reserve(indices_.size() + s.indices.size());
  for (int i : s.indices) indices_.push_back(base + i);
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
  // Headless, the span filler draws what SDL would, many times faster.
  if (renderer && !indices_.empty() && (texture_ || !SoftwareRaster::draw(renderer, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()), blend_))) {
    if (!texture_ && !blend_) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture_, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                       static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
    if (!texture_ && !blend_) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  clear();
}

void DrawBatch::clear() {
  added_ += indices_.size() / 3;
  vertices_.clear();
  indices_.clear();
}

}  // namespace um
