#pragma once
// TextEngine: the fonts (DejaVu Sans regular and bold for Latin and Cyrillic, Loma for Thai) at
// every pixel size in use, width measurements, and the textures of rendered runs. A run is baked
// with its colour, outline and shadow into one texture, cached by text and style, so drawing it is
// one plain copy (colour-modulated copies are slow on the software renderer); runs not drawn for a
// while are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace um::ui {

enum class FontFace { Regular = 0, Bold = 1, Thai = 2, ThaiBold = 3 };

class TextEngine {
 public:
  TextEngine();
  ~TextEngine();
  TextEngine(const TextEngine&) = delete;
  TextEngine& operator=(const TextEngine&) = delete;

  static const char* fontPath(FontFace face);
  // Whether a code point is drawn with the Thai font.
  static bool isThai(uint32_t codepoint) { return codepoint >= 0x0E00 && codepoint <= 0x0E7F; }

  TTF_Font* font(FontFace face, int px, int outline = 0);
  int measure(FontFace face, int px, bool italic, std::string_view utf8);
  int lineSkip(int px);
  int ascent(FontFace face, int px);

  // How a run looks; colours are packed 0xAABBGGRR.
  struct RunStyle {
    FontFace face = FontFace::Regular;
    int px = 14;
    bool italic = false;
    uint32_t color = 0xFFFFFFFF;
    int outline = 0;  // pixels
    uint32_t outlineColor = 0;
    int shadowX = 0, shadowY = 0;  // pixels, y down
    uint32_t shadowColor = 0;
    bool operator==(const RunStyle&) const = default;
  };
  struct Run {
    SDL_Texture* texture = nullptr;  // its own, or the atlas page that holds it at `atlas`
    TextureAtlas::Slot atlas;
    int width = 0;
    int height = 0;
    int originX = 0, originY = 0;  // where the text's own top-left corner lies in the texture
    uint64_t* stamp = nullptr;     // the cache entry's last-use frame
    // The same picture (ARGB8888, width a row) when the renderer draws on a surface of its own,
    // for copying straight there; null otherwise. Lives as long as the texture.
    const uint32_t* pixels = nullptr;
  };
  Run texture(const RunStyle& style, std::string_view utf8);
  static uint32_t pack(float r, float g, float b, float a);

  // Marks a run fetched earlier as drawn this frame (keeps it cached). False when its picture has
  // gone with a reclaimed atlas page: fetch it again.
  bool touch(const Run& run) {
    if (run.stamp) *run.stamp = frame_;
    if (!run.atlas.page) return true;
    // Drawn from a texture of its own until its page holds it: then fetched again, from the page.
    return atlas_ && atlas_->touch(run.atlas) && (run.texture == run.atlas.page || !atlas_->ready(run.atlas));
  }
  TextureAtlas* atlas() const { return atlas_; }
  void beginFrame(SDL_Renderer* renderer);
  void endFrame();
  size_t cachedTextures() const { return textures_.size(); }
  // Bumped whenever textures are dropped, so holders of Run pointers look again.
  uint64_t generation() const { return generation_; }

 private:
  std::string key(FontFace face, int px, bool italic, std::string_view utf8) const;
  std::string key(const RunStyle& s, std::string_view utf8) const;
  void clearTextures();
  struct MappedFile {
    void* bytes = nullptr;
    size_t size = 0;
    bool tried = false;
  };
  const MappedFile& mapped(FontFace face);

  struct Entry {
    Run run;
    uint64_t lastUsed = 0;
    std::vector<uint32_t> pixels;
  };
  bool ttfReady_ = false;
  bool reportedMissing_[4] = {false, false, false, false};
  MappedFile files_[4];
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, int> widths_;
  std::unordered_map<std::string, Entry> textures_;
  SDL_Renderer* renderer_ = nullptr;
  TextureAtlas* atlas_ = nullptr;
  uint64_t frame_ = 0;
  uint64_t generation_;
};

}  // namespace um::ui
