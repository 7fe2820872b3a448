#include "platform/ui/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/render/SoftwareRaster.h"

namespace um::ui {
namespace {
constexpr size_t kMaxTextures = 1200;
constexpr uint64_t kKeepFrames = 600;
constexpr size_t kMaxWidths = 20000;
// No font we ship comes near this; a larger file is not taken for one.
constexpr off_t kMaxFontBytes = 64 << 20;
}  // namespace

namespace {
// Generations are unique across engines, so a text never mistakes a new engine's runs for those
// of a freed one at the same address.
std::atomic<uint64_t> nextGeneration{1};
}  // namespace

TextEngine::TextEngine() : generation_(nextGeneration.fetch_add(1 << 20)) {
  if (TTF_Init() != 0) {
    Log::error("Text: cannot start SDL_ttf: ", TTF_GetError());
    return;
  }
  ttfReady_ = true;
}

TextEngine::~TextEngine() {
  clearTextures();
  // A missing face may share the Latin font's handle: close each handle once.
  std::vector<TTF_Font*> closed;
  for (auto& [k, f] : fonts_) {
    if (!f || std::find(closed.begin(), closed.end(), f) != closed.end()) continue;
    closed.push_back(f);
    TTF_CloseFont(f);
  }
  for (const MappedFile& m : files_)
    if (m.bytes) munmap(m.bytes, m.size);
  if (ttfReady_) TTF_Quit();
}

const char* TextEngine::fontPath(FontFace face) {
  switch (face) {
    case FontFace::Regular: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case FontFace::Bold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::Thai: return "/usr/share/fonts/truetype/tlwg/Loma.ttf";
    case FontFace::ThaiBold: return "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf";
  }
  return "";
}

TTF_Font* TextEngine::font(FontFace face, int px, int outline) {
  if (!ttfReady_) return nullptr;
  px = std::clamp(px, 1, 512);
  outline = std::clamp(outline, 0, 32);
  auto k = std::make_tuple(static_cast<int>(face), px, outline);
  auto it = fonts_.find(k);
  if (it != fonts_.end()) return it->second;
  // Every size opens from the file mapped once: glyphs then load from memory rather than through
  // a read per glyph, and the file is opened once per launch instead of once per size.
  const MappedFile& file = mapped(face);
  TTF_Font* f = file.bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(file.bytes, static_cast<int>(file.size)), 1, px) : nullptr;
  if (!f) {
    int i = static_cast<int>(face);
    if (!reportedMissing_[i]) {
      reportedMissing_[i] = true;
      Log::error("Text: cannot open font ", fontPath(face), ": ", TTF_GetError());
    }
    // The Latin font stands in for a missing Thai one (boxes beat nothing at all).
    if (face != FontFace::Regular)
      f = font(face == FontFace::ThaiBold ? FontFace::Bold : FontFace::Regular, px, outline);
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    if (face == FontFace::Thai || face == FontFace::ThaiBold) TTF_SetFontScriptName(f, "Thai");
  }
  fonts_[k] = f;
  return f;
}

const TextEngine::MappedFile& TextEngine::mapped(FontFace face) {
  MappedFile& m = files_[static_cast<int>(face)];
  if (m.tried) return m;
  m.tried = true;
  int fd = ::open(fontPath(face), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    TTF_SetError("%s", std::strerror(errno));
    return m;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > kMaxFontBytes) {
    TTF_SetError("not a font file of a usable size");
  } else if (void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0); p != MAP_FAILED) {
    m.bytes = p;
    m.size = static_cast<size_t>(st.st_size);
  } else {
    TTF_SetError("%s", std::strerror(errno));
  }
  ::close(fd);
  return m;
}

std::string TextEngine::key(FontFace face, int px, bool italic, std::string_view utf8) const {
  std::string k;
  k.reserve(utf8.size() + 8);
  k += static_cast<char>('0' + static_cast<int>(face));
  k += italic ? 'i' : 'n';
  k += std::to_string(px);
  k += ':';
  k.append(utf8);
  return k;
}

int TextEngine::measure(FontFace face, int px, bool italic, std::string_view utf8) {
  if (utf8.empty()) return 0;
  std::string k = key(face, px, italic, utf8);
  if (auto it = widths_.find(k); it != widths_.end()) return it->second;
  TTF_Font* f = font(face, px);
  int w = 0, h = 0;
  if (f) {
    if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
    if (italic) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
  }
  if (widths_.size() > kMaxWidths) widths_.clear();
  widths_.emplace(std::move(k), w);
  return w;
}

int TextEngine::lineSkip(int px) {
  TTF_Font* f = font(FontFace::Regular, px);
  return f ? TTF_FontLineSkip(f) : px;
}

int TextEngine::ascent(FontFace face, int px) {
  TTF_Font* f = font(face, px);
  return f ? TTF_FontAscent(f) : px;
}

uint32_t TextEngine::pack(float r, float g, float b, float a) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return ch(r) | ch(g) << 8 | ch(b) << 16 | ch(a) << 24;
}

std::string TextEngine::key(const RunStyle& s, std::string_view utf8) const {
  std::string k = key(s.face, s.px, s.italic, utf8);
  char buf[96];
  std::snprintf(buf, sizeof buf, "|%08x|%d:%08x|%d,%d:%08x", s.color, s.outline, s.outlineColor, s.shadowX, s.shadowY,
                s.shadowColor);
  k += buf;
  return k;
}

namespace {

SDL_Color unpack(uint32_t c) {
  return {static_cast<Uint8>(c & 255), static_cast<Uint8>((c >> 8) & 255), static_cast<Uint8>((c >> 16) & 255),
          static_cast<Uint8>(c >> 24)};
}

// Alpha-composites src over dst at (dx, dy); both ARGB8888 with straight (not premultiplied) alpha,
// so the edges keep their colour instead of darkening.
void over(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
  SDL_LockSurface(dst);
  SDL_LockSurface(src);
  for (int y = 0; y < src->h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst->h) continue;
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst->w) continue;
      Uint32 sp = s[x], dp = d[tx];
      float sa = static_cast<float>(sp >> 24) / 255.0f;
      if (sa <= 0) continue;
      float da = static_cast<float>(dp >> 24) / 255.0f;
      float oa = sa + da * (1 - sa);
      auto mix = [&](int shift) {
        float sc = static_cast<float>((sp >> shift) & 255), dc = static_cast<float>((dp >> shift) & 255);
        return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
      };
      d[tx] = static_cast<Uint32>(std::lround(oa * 255.0f)) << 24 | mix(16) | mix(8) | mix(0);
    }
  }
  SDL_UnlockSurface(src);
  SDL_UnlockSurface(dst);
}

SDL_Surface* renderArgb(TTF_Font* f, bool italic, const std::string& s, SDL_Color c) {
  if (!f) return nullptr;
  if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
  SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), c);
  if (italic) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
  if (!raw) return nullptr;
  if (raw->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return conv;
}

// A run's texture of its own goes with it; a page stays the atlas's.
void dropOwnTexture(const TextEngine::Run& run) {
  if (run.atlas.ownTexture(run.texture)) SDL_DestroyTexture(run.texture);
}

}  // namespace

TextEngine::Run TextEngine::texture(const RunStyle& style, std::string_view utf8) {
  if (!renderer_ || utf8.empty()) return {};
  std::string k = key(style, utf8);
  if (auto it = textures_.find(k); it != textures_.end()) {
    Run& run = it->second.run;
    if (atlas_ && atlas_->adopt(run.atlas, run.texture)) ++generation_;  // holders of the old run look again
    if (touch(run)) {
      it->second.lastUsed = frame_;
      return run;
    }
    dropOwnTexture(run);
    textures_.erase(it);  // its atlas page was reclaimed: made again
    ++generation_;         // and holders of the old run look again
  }
  Run run;
  std::string s(utf8);
  SDL_Surface* base = renderArgb(font(style.face, style.px), style.italic, s, unpack(style.color));
  SDL_Surface* out = base;
  if (base && (style.outline > 0 || style.shadowColor >> 24)) {
    // Shadow, then outline, then the text, composited once here rather than at every draw.
    SDL_Surface* ring = style.outline > 0 ? renderArgb(font(style.face, style.px, style.outline), style.italic, s,
                                                       unpack(style.outlineColor))
                                          : nullptr;
    int o = ring ? style.outline : 0;
    int sx = (style.shadowColor >> 24) ? style.shadowX : 0, sy = (style.shadowColor >> 24) ? style.shadowY : 0;
    int left = o + std::max(0, -sx), top = o + std::max(0, -sy);
    int w = base->w + 2 * o + std::abs(sx), h = base->h + 2 * o + std::abs(sy);
    out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out) {
      SDL_FillRect(out, nullptr, 0);
      if (style.shadowColor >> 24) {
        SDL_Surface* shade = ring ? renderArgb(font(style.face, style.px, style.outline), style.italic, s,
                                               unpack(style.shadowColor))
                                  : renderArgb(font(style.face, style.px), style.italic, s, unpack(style.shadowColor));
        if (shade) {
          over(out, shade, left - o + sx, top - o + sy);
          SDL_FreeSurface(shade);
        }
      }
      if (ring) over(out, ring, left - o, top - o);
      over(out, base, left, top);
      run.originX = left;
      run.originY = top;
    }
    if (ring) SDL_FreeSurface(ring);
    SDL_FreeSurface(base);
  }
  std::vector<uint32_t> pixels;
  if (out && atlas_ && SDL_LockSurface(out) == 0) {
    // There from the next frame only, it is drawn from a texture of its own until then.
    if (atlas_->place(out->w, out->h, static_cast<const uint32_t*>(out->pixels), out->pitch / 4, run.atlas) &&
        atlas_->ready(run.atlas)) {
      run.texture = run.atlas.page;
      run.width = out->w;
      run.height = out->h;
    }
    SDL_UnlockSurface(out);
  }
  if (out && !run.texture) {
    run.texture = SDL_CreateTextureFromSurface(renderer_, out);
    run.width = out->w;
    run.height = out->h;
    if (run.texture && SoftwareRaster::attached(renderer_) && SDL_LockSurface(out) == 0) {
      pixels.resize(static_cast<size_t>(out->w) * static_cast<size_t>(out->h));
      for (int y = 0; y < out->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(out->pixels) + static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
        std::copy(row, row + out->w, pixels.begin() + static_cast<ptrdiff_t>(y) * out->w);
      }
      SDL_UnlockSurface(out);
    }
  }
  if (out) {
    SDL_FreeSurface(out);
    if (run.atlas.ownTexture(run.texture)) {
      SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
      // Runs are copied pixel for pixel, where nearest and linear sampling agree; nearest costs a
      // software GL (Mesa's llvmpipe) far less per pixel.
      SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeNearest);
    }
  }
  auto [it, inserted] = textures_.emplace(std::move(k), Entry{run, frame_, std::move(pixels)});
  it->second.run.stamp = &it->second.lastUsed;
  if (!it->second.pixels.empty()) it->second.run.pixels = it->second.pixels.data();
  return it->second.run;
}

void TextEngine::beginFrame(SDL_Renderer* renderer) {
  if (renderer != renderer_) {
    clearTextures();
    renderer_ = renderer;
    atlas_ = TextureAtlas::of(renderer);
  }
  ++frame_;
}

void TextEngine::endFrame() {
  // As the painter's cache: now and then drop runs unused for a while; when full, all but this
  // frame's (a counter makes a new run every frame).
  bool full = textures_.size() > kMaxTextures;
  if (!full && frame_ % 60 != 0) return;
  uint64_t keep = full ? frame_ : (frame_ > kKeepFrames ? frame_ - kKeepFrames : 0);
  size_t before = textures_.size();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed < keep) {
      if (!it->second.pixels.empty()) SoftwareRaster::settle(renderer_);  // a kept copy may read them
      dropOwnTexture(it->second.run);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (textures_.size() != before) ++generation_;
}

void TextEngine::clearTextures() {
  if (renderer_ && !textures_.empty()) SoftwareRaster::settle(renderer_);
  for (auto& [k, e] : textures_) dropOwnTexture(e.run);
  textures_.clear();
  ++generation_;
}

}  // namespace um::ui
