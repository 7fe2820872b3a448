#pragma once
// The render device: an SDL window (accelerated when available, software otherwise) or an offscreen
// surface for headless runs. Both draw through one SDL_Renderer, so a headless screenshot shows what
// a player sees. It joins the frame as an EngineSystem: render() clears, draws the world through the
// main camera (renderers sorted by sorting order, then z), then every overlay (the UI canvases) in
// order.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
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
  void setFullscreen(bool on);
  bool fullscreen() const;

  void addOverlay(RenderOverlay* overlay);
  void removeOverlay(RenderOverlay* overlay);

  // Reads back a rectangle of the last finished frame (valid at the end of the frame).
  Image readPixels(int x, int y, int w, int h) const;
  Image readFrame() const { return readPixels(0, 0, width(), height()); }

  void render(Engine& engine) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace um
