#include "platform/ui/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace um::ui {
namespace {
constexpr size_t kMaxTextures = 1200;
constexpr uint64_t kKeepFrames = 120;
constexpr size_t kMaxWidths = 20000;
}  // namespace

TextEngine::TextEngine() {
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

TTF_Font* TextEngine::font(FontFace face, int px) {
  if (!ttfReady_) return nullptr;
  px = std::clamp(px, 1, 512);
  auto k = std::make_pair(static_cast<int>(face), px);
  auto it = fonts_.find(k);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath(face), px);
  if (!f) {
    int i = static_cast<int>(face);
    if (!reportedMissing_[i]) {
      reportedMissing_[i] = true;
      Log::error("Text: cannot open font ", fontPath(face), ": ", TTF_GetError());
    }
    // The Latin font stands in for a missing Thai one (boxes beat nothing at all).
    if (face != FontFace::Regular) f = font(face == FontFace::ThaiBold ? FontFace::Bold : FontFace::Regular, px);
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (face == FontFace::Thai || face == FontFace::ThaiBold) TTF_SetFontScriptName(f, "Thai");
  }
  fonts_[k] = f;
  return f;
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

TextEngine::Run TextEngine::texture(FontFace face, int px, bool italic, std::string_view utf8) {
  if (!renderer_ || utf8.empty()) return {};
  std::string k = key(face, px, italic, utf8);
  if (auto it = textures_.find(k); it != textures_.end()) {
    it->second.lastUsed = frame_;
    return it->second.run;
  }
  Run run;
  if (TTF_Font* f = font(face, px)) {
    if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (italic) TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    if (surf) {
      run.texture = SDL_CreateTextureFromSurface(renderer_, surf);
      run.width = surf->w;
      run.height = surf->h;
      SDL_FreeSurface(surf);
      if (run.texture) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    }
  }
  auto [it, inserted] = textures_.emplace(std::move(k), Entry{run, frame_});
  it->second.run.stamp = &it->second.lastUsed;
  return it->second.run;
}

void TextEngine::beginFrame(SDL_Renderer* renderer) {
  if (renderer != renderer_) {
    clearTextures();
    renderer_ = renderer;
  }
  ++frame_;
}

void TextEngine::endFrame() {
  if (textures_.size() <= kMaxTextures) return;
  // Drop what has not been drawn lately; if everything is recent, drop all but this frame's.
  uint64_t keep = frame_ > kKeepFrames ? frame_ - kKeepFrames : 0;
  size_t before = textures_.size();
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed < keep || (before > 2 * kMaxTextures && it->second.lastUsed < frame_)) {
      if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (textures_.size() != before) ++generation_;
}

void TextEngine::clearTextures() {
  for (auto& [k, e] : textures_)
    if (e.run.texture) SDL_DestroyTexture(e.run.texture);
  textures_.clear();
  ++generation_;
}

}  // namespace um::ui
