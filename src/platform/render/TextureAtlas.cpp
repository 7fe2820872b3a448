#include "platform/render/TextureAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DrawBatch.h"
#include "platform/render/GeometryQueue.h"

namespace um {

// A white square at the page's corner, for plain fills drawn from the same texture.
constexpr int kWhite = 4;
constexpr int kGutter = 1;  // between pictures: what a sample just past an edge meets is clear

struct TextureAtlas::Page {
  SDL_Texture* texture = nullptr;
  uint64_t epoch = 0;
  uint64_t lastFrame = 0;
  uint64_t drawnFrame = 0;  // the last frame that drew from it
  // The lowest free row across the page, as spans left to right: pictures go on it bottom-left first,
  // so pictures of every height share the page (shelves left most of it empty).
  struct Span {
    int x, y, w;
  };
  std::vector<Span> skyline;
};

struct AtlasRegistry {
  struct Entry {
    SDL_Renderer* renderer;
    bool on;
    std::unique_ptr<TextureAtlas, void (*)(TextureAtlas*)> atlas;
  };
  static std::vector<Entry>& all() {
    static std::vector<Entry> entries;
    return entries;
  }
  static Entry* find(SDL_Renderer* r) {
    for (Entry& e : all())
      if (e.renderer == r) return &e;
    return nullptr;
  }
  static void destroy(TextureAtlas* a) { delete a; }
  static Entry& entry(SDL_Renderer* r, bool on) {
    if (Entry* e = find(r)) return *e;
    all().push_back({r, on, {nullptr, &destroy}});
    return all().back();
  }
  static TextureAtlas* make(SDL_Renderer* r) { return new TextureAtlas(r); }
};

TextureAtlas* TextureAtlas::of(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  AtlasRegistry::Entry* e = AtlasRegistry::find(renderer);
  if (!e) e = &AtlasRegistry::entry(renderer, GeometryQueue::pays(renderer));
  if (!e->on) return nullptr;
  if (!e->atlas) {
    e->atlas.reset(AtlasRegistry::make(renderer));
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
      const int most = std::min(info.max_texture_width > 0 ? info.max_texture_width : kPageSize,
                                info.max_texture_height > 0 ? info.max_texture_height : kPageSize);
      e->atlas->size_ = std::clamp(most, 64, kPageSize);
    }
  }
  return e->atlas.get();
}

void TextureAtlas::enableFor(SDL_Renderer* renderer, int pageSize) {
  if (!renderer) return;
  AtlasRegistry::Entry& e = AtlasRegistry::entry(renderer, true);
  e.on = true;
  if (TextureAtlas* a = of(renderer); a && a->count_ == 0) a->size_ = std::clamp(pageSize, 16, kPageSize);
}

void TextureAtlas::forget(SDL_Renderer* renderer) {
  std::erase_if(AtlasRegistry::all(), [&](const AtlasRegistry::Entry& e) { return e.renderer == renderer; });
}

void TextureAtlas::beginFrame(SDL_Renderer* renderer) {
  AtlasRegistry::Entry* e = AtlasRegistry::find(renderer);
  if (!e || !e->atlas) return;
  TextureAtlas& a = *e->atlas;
  ++a.frame_;
  for (const Waiting& w : a.waiting_) {
    Page& p = *a.pages_[w.page];
    const SDL_Rect r{w.x, w.y, w.w, w.h};
    if (p.epoch == w.epoch) SDL_UpdateTexture(p.texture, &r, w.argb.data(), w.w * 4);  // else taken back meanwhile
  }
  a.waiting_.clear();
}

void TextureAtlas::drawnFrom(int i) {
  if (i < 0 || i >= count_) return;
  recent_ = i;
  pages_[i]->drawnFrame = frame_;
  pages_[i]->lastFrame = frame_;
}

TextureAtlas::~TextureAtlas() {
  GeometryQueue::flush(renderer_);  // kept triangles may sample the pages
  for (int i = 0; i < count_; ++i) {
    if (pages_[i]->texture) SDL_DestroyTexture(pages_[i]->texture);
    delete pages_[i];
  }
}

int TextureAtlas::pages() const { return count_; }

bool TextureAtlas::whiteFills() const { return GeometryQueue::pays(renderer_); }

TextureAtlas::Page* TextureAtlas::open() {
  if (count_ >= kMaxPages) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size_, size_);
  if (!t) {
    Log::warning("texture atlas: no page of ", size_, " pixels: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Pictures are copied pixel for pixel, where nearest sampling is exact and cheapest.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  std::vector<uint32_t> clear(static_cast<size_t>(size_) * static_cast<size_t>(size_), 0);
  for (int y = 0; y < kWhite; ++y)
    std::fill_n(clear.begin() + static_cast<ptrdiff_t>(y) * size_, kWhite, 0xFFFFFFFFu);
  SDL_UpdateTexture(t, nullptr, clear.data(), size_ * 4);
  auto* p = new Page;
  p->texture = t;
  clearSkyline(*p);
  pages_[count_++] = p;
  return p;
}

void TextureAtlas::reset(Page& p) {
  GeometryQueue::flush(renderer_);  // what is kept may sample the old pictures
  ++p.epoch;
  ++resets_;
  clearSkyline(p);
}

void TextureAtlas::clearSkyline(Page& p) const {
  // The white patch and its gutter hold the top left corner.
  p.skyline = {{0, kWhite + kGutter, kWhite + kGutter}, {kWhite + kGutter, 0, size_ - kWhite - kGutter}};
}

bool TextureAtlas::fits(Page& p, int w, int h, int& x, int& y) {
  const int W = w + kGutter, H = h + kGutter;
  std::vector<Page::Span>& line = p.skyline;
  // Where the picture's top row would be lowest, leftmost of those.
  size_t at = line.size();
  int top = size_;
  for (size_t i = 0; i < line.size() && line[i].x + W <= size_; ++i) {
    int rest = line[i].y;
    for (size_t k = i; k < line.size() && line[k].x < line[i].x + W; ++k) rest = std::max(rest, line[k].y);
    if (rest + H <= size_ && rest < top) {
      top = rest;
      at = i;
    }
  }
  if (at == line.size()) return false;
  x = line[at].x;
  y = top;
  // The spans under the picture give way to one at its bottom edge.
  std::vector<Page::Span> next;
  next.reserve(line.size() + 2);
  bool added = false;
  for (const Page::Span& s : line) {
    const int end = s.x + s.w;
    if (s.x < x) next.push_back({s.x, s.y, std::min(end, x) - s.x});
    if (!added && end > x) {
      next.push_back({x, y + H, W});
      added = true;
    }
    if (end > x + W) next.push_back({std::max(s.x, x + W), s.y, end - std::max(s.x, x + W)});
  }
  line.clear();
  for (const Page::Span& s : next) {
    if (!line.empty() && line.back().y == s.y) line.back().w += s.w;
    else line.push_back(s);
  }
  return true;
}

bool TextureAtlas::place(int w, int h, const uint32_t* argb, int pitch, Slot& out) {
  out = {};
  if (w <= 0 || h <= 0 || !argb || w + kGutter > size_ || h + kGutter > size_ - kWhite - kGutter) return false;
  int x = 0, y = 0, at = -1;
  // The page drawn from last first (neighbours in a frame then share it), then the others.
  for (int k = 0; k < count_ && at < 0; ++k) {
    const int i = (recent_ + k) % count_;
    if (fits(*pages_[i], w, h, x, y)) at = i;
  }
  if (at < 0 && open()) {
    at = count_ - 1;
    if (!fits(*pages_[at], w, h, x, y)) at = -1;
  }
  if (at < 0) {
    // The page used longest ago, if not in this frame, starts afresh.
    int oldest = -1;
    for (int i = 0; i < count_; ++i)
      if (pages_[i]->lastFrame < frame_ && (oldest < 0 || pages_[i]->lastFrame < pages_[oldest]->lastFrame)) oldest = i;
    if (oldest < 0) return false;
    reset(*pages_[oldest]);
    if (!fits(*pages_[oldest], w, h, x, y)) return false;
    at = oldest;
  }
  Page& p = *pages_[at];
  const SDL_Rect r{x, y, w, h};
  uint64_t ready = frame_;
  if (p.drawnFrame == frame_) {
    Waiting& wait = waiting_.emplace_back(Waiting{at, p.epoch, x, y, w, h, {}});
    wait.argb.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row)
      std::copy_n(argb + static_cast<ptrdiff_t>(row) * pitch, w, wait.argb.begin() + static_cast<ptrdiff_t>(row) * w);
    ready = frame_ + 1;
  } else if (SDL_UpdateTexture(p.texture, &r, argb, pitch * 4) != 0) {
    return false;
  }
  p.lastFrame = frame_;
  recent_ = at;
  out = {p.texture, x, y, w, h, at, p.epoch, ready};
  return true;
}

bool TextureAtlas::touch(const Slot& s) {
  if (s.pageIndex < 0 || s.pageIndex >= count_) return false;
  Page& p = *pages_[s.pageIndex];
  if (p.texture != s.page || p.epoch != s.epoch) return false;
  p.lastFrame = frame_;
  return true;
}

bool TextureAtlas::adopt(const Slot& s, SDL_Texture*& texture) {
  if (!s.page || texture == s.page || !ready(s) || !touch(s)) return false;
  GeometryQueue::flush(renderer_);  // what is kept may sample the stand-in
  if (texture) SDL_DestroyTexture(texture);
  texture = s.page;
  return true;
}

void TextureAtlas::copy(const Slot& s, int sx, int sy, int sw, int sh, int dx, int dy, uint8_t alpha) {
  if (!s.page || sw <= 0 || sh <= 0) return;
  drawnFrom(s.pageIndex);
  GeometryQueue::copy(renderer_, s.page, size_, size_, s.x + sx, s.y + sy, sw, sh, dx, dy, alpha);
}

void TextureAtlas::fill(DrawVertex* v, int vc, const int* idx, int ic) {
  if (!whiteFills() || (count_ == 0 && !open())) {
    SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(v), vc, idx, ic);
    return;
  }
  const int at = std::clamp(recent_, 0, count_ - 1);
  SDL_Texture* page = pages_[at]->texture;
  drawnFrom(at);
  // The middle of the white square: every sample lands on white.
  const float c = (kWhite * 0.5f) / static_cast<float>(size_);
  for (int i = 0; i < vc; ++i) {
    v[i].u = c;
    v[i].v = c;
  }
  GeometryQueue::draw(renderer_, page, v, vc, idx, ic);
}

}  // namespace um
