#pragma once
// The render device: an SDL window (accelerated when available, software otherwise) or an offscreen
// surface for headless runs. Both draw through one SDL_Renderer, so a headless screenshot shows what
// a player sees. A window is drawn in software, into its own surface as offscreen, when
// SDL_RENDER_DRIVER=software asks for it, when there is no accelerated renderer, or when the only
// OpenGL is Mesa's software one (SDL_RENDER_DRIVER=opengl keeps that). It joins the frame as an EngineSystem: render() clears to the main camera's
// colour, draws the world through the main camera (renderers sorted by sorting order, then z), the
// motion blur when the camera's MotionBlur is on, then every overlay (the UI canvases) in order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/DrawBatch.h"
#include "platform/render/SpriteCache.h"
#include "platform/storage/Image.h"

struct SDL_Renderer;
struct SDL_Window;

namespace um {

class RenderDevice;

// Something drawn on top of the world in screen pixels, such as a UI canvas.
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void drawOverlay(RenderDevice& device) = 0;
};

struct RenderDeviceOptions {
  bool headless = true;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Undead Miles";
  bool cacheSprites = true;  // draw detailed sprites from antialiased textures made once
  // Headless runs draw a frame only when something reads it back (a screenshot, a thumbnail):
  // nobody looks at the others, and software drawing would cost most of the run.
  bool drawOnDemand = false;
};

struct RenderStats {
  int renderers = 0;   // drawn (after culling)
  int triangles = 0;
  int frames = 0;
};

class RenderDevice : public EngineSystem {
 public:
  explicit RenderDevice(const RenderDeviceOptions& options);
  ~RenderDevice() override;

  bool ok() const;
  bool headless() const;
  SDL_Renderer* renderer() const;
  SDL_Window* window() const;  // null when headless
  int width() const;           // output size in pixels
  int height() const;
  // The desktop's full-screen mode; the output size follows at once (width(), height()).
  void setFullscreen(bool on);
  // Takes the output size from the window now (after a resize, before the next frame).
  void updateSizeNow();
  bool fullscreen() const;
  // Vsync was turned off with SDL's own switch (SDL_RENDER_VSYNC=0), as for measuring: the game
  // loop then draws as fast as it can instead of capping its frame rate.
  bool uncapped() const;
  void toggleFullscreen() { setFullscreen(!fullscreen()); }

  // Lets go of the window's drawing context on the thread that opened the device, so that another
  // thread can draw: that thread takes the context up with its first call. The opening thread
  // makes no further SDL call after it.
  void releaseFromThread();

  void addOverlay(RenderOverlay* overlay);
  void removeOverlay(RenderOverlay* overlay);

  // Triangles in screen pixels, flushed before the next SDL call of an overlay (flush()) and at the
  // end of each layer.
  DrawBatch& batch();
  void flush();

  // Reads back a rectangle of the last finished frame (valid at the end of the frame and until the
  // next one renders). The rectangle is clipped to the output; nothing left gives an empty image.
  Image readPixels(int x, int y, int w, int h) const;
  Image readFrame() const { return readPixels(0, 0, width(), height()); }

  void setSpriteCaching(bool on);
  // Draws a picture of the sprite cache (SpriteRenderer calls this); texToScreen maps texels to
  // output pixels.
  void drawCached(const SpriteCache::Entry& entry, const Affine2& texToScreen, Color tint);
  const RenderStats& stats() const;
  void render(Engine& engine) override;
  bool lastFrameDrawn() const;

 private:
  void drawFrame(Engine& engine);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace um
