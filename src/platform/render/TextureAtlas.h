#pragma once
// Pages of interface pictures for a renderer that SDL draws on (OpenGL): the painter's pieces and the
// text runs of every canvas share a few large textures, so that a frame's interface samples one
// texture and goes out in a handful of geometry calls. A change of texture between two draws is what
// a software OpenGL (Mesa's llvmpipe) pays most for: about 25 us each, against 1 us for a draw.
//
// Pictures are packed bottom-left on a page's skyline; a page whose pictures are no longer wanted
// is only reclaimed whole (when nothing fits and the pages are at their limit, the one used longest
// ago and not in this frame starts afresh). A slot remembers its page's epoch, so its holder can tell that it is gone.
//
// Writing into a page this frame has already drawn from makes llvmpipe finish everything drawn so far
// first (half a millisecond here, for every new picture of a fade), so such a picture waits: it
// goes into the page when the next frame begins, and its holder draws it from a texture of its own
// until then.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace um {

struct DrawVertex;

class TextureAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 8;

  struct Slot {
    SDL_Texture* page = nullptr;  // null: not in the atlas
    int x = 0, y = 0, w = 0, h = 0;
    int pageIndex = -1;
    uint64_t epoch = 0;
    uint64_t readyFrame = 0;  // the frame from which the page holds it
    // A holder draws from its page, or (not in the atlas, or until the page holds it) from a
    // texture of its own, which is the holder's to destroy.
    bool ownTexture(const SDL_Texture* texture) const { return texture && texture != page; }
  };

  // The renderer's atlas, made on first use; null where it does not pay (a software renderer draws
  // every copy at the same cost) unless a test turned it on.
  static TextureAtlas* of(SDL_Renderer* renderer);
  // Turns it on for a renderer it would not pay for, with pages of `pageSize` pixels (tests).
  static void enableFor(SDL_Renderer* renderer, int pageSize = kPageSize);
  // Destroys the pages of a renderer about to be destroyed.
  static void forget(SDL_Renderer* renderer);
  // A new frame, before anything draws in it: pictures waiting go into their pages, and pages used
  // in the frame before may now be reclaimed.
  static void beginFrame(SDL_Renderer* renderer);

  // Copies w x h ARGB8888 pixels (`pitch` pixels a row) into a page. False when it does not fit a
  // page, or every page is full and in use this frame: the caller keeps a texture of its own.
  bool place(int w, int h, const uint32_t* argb, int pitch, Slot& out);
  // Whether the slot's picture is still there (or on its way); if so its page counts as used this frame.
  bool touch(const Slot& slot);
  // Whether the page holds the slot's picture now (not only from the next frame).
  bool ready(const Slot& slot) const { return slot.readyFrame <= frame_; }
  // Once the page holds the slot's picture, the texture its holder drew it from meanwhile goes (what
  // is kept is sent first) and `texture` becomes the page. True when it did.
  bool adopt(const Slot& slot, SDL_Texture*& texture);
  // Draws the part (sx, sy, sw, sh) of a slot unscaled at (dx, dy), its alpha scaled by `alpha`.
  void copy(const Slot& slot, int sx, int sy, int sw, int sh, int dx, int dy, uint8_t alpha = 255);
  // Plain triangles in their own colours, sampled from a white patch of the page last drawn from
  // (the same texture as the pictures around them). Vertices' u and v may be overwritten.
  void fill(DrawVertex* vertices, int vertexCount, const int* indices, int indexCount);
  // Whether fill() samples the white patch (OpenGL, where white times a colour is that colour
  // exactly); elsewhere it draws plain triangles, as SDL's software triangles round that product.
  bool whiteFills() const;

  int pages() const;
  uint64_t resets() const { return resets_; }

 private:
  explicit TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureAtlas();
  struct Page;
  bool fits(Page& p, int w, int h, int& x, int& y);
  void clearSkyline(Page& p) const;
  Page* open();
  void reset(Page& p);
  void drawnFrom(int pageIndex);

  SDL_Renderer* renderer_;
  Page* pages_[kMaxPages] = {};
  int count_ = 0;
  int recent_ = 0;  // the page drawn from last
  uint64_t frame_ = 1;
  uint64_t resets_ = 0;
  int size_ = kPageSize;
  struct Waiting {
    int page;
    uint64_t epoch;
    int x, y, w, h;
    std::vector<uint32_t> argb;
  };
  std::vector<Waiting> waiting_;  // pictures for pages drawn from in this frame
  friend struct AtlasRegistry;
};

}  // namespace um
