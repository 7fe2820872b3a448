#include "platform/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/Renderer.h"
#include "platform/render/GeometryQueue.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/SoftwareRaster.h"
#include "platform/render/SpriteCache.h"

namespace um {

struct RenderDevice::Impl {
  RenderDeviceOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;   // headless output
  // A window drawn in software: the window's own surface, which SDL remakes when the window's
  // size changes (so it is fetched again each frame, never kept across one).
  bool softwareWindow = false;
  SDL_Surface* windowSurface = nullptr;
  // Windowed frames go straight to the window; a read-back draws the frame again into frameTex,
  // as a presented picture cannot be read.
  SDL_Texture* frameTex = nullptr;
  bool toTexture = false;
  int textureFrame = -1;  // the engine frame whose picture frameTex holds
  SDL_Texture* sceneTex = nullptr;  // motion blur: this frame's world
  SDL_Texture* accumTex = nullptr;  // motion blur: the blurred picture so far
  bool accumValid = false;
  bool videoInit = false;
  bool fullscreen = false;
  SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720};  // restored on leaving full screen
  int width = 0, height = 0;
  int texW = 0, texH = 0;
  std::vector<RenderOverlay*> overlays;
  DrawBatch batch;
  RenderStats stats;
  std::vector<Renderer*> drawList;
  std::vector<int> openRows;  // per renderer in drawing order: the rows above what later ones hide
  std::unique_ptr<SpriteCache> cache;
  bool caching = true;
  Engine* engine = nullptr;  // of the last frame, for a picture drawn on demand
  bool frameDrawn = false;
  int lastDrawnFrame = -1;  // engine frame of the last picture, for the blur's history
  int drawnLoads = -1;      // the engine's scene load count at the last picture

  SDL_Texture* outputTarget() const { return window && toTexture ? frameTex : nullptr; }
  // The pixels drawn into directly, when there are such (headless, or a software window).
  SDL_Surface* pixels() const { return surface ? surface : windowSurface; }
  // A window whose picture can only be read by drawing it again into a texture.
  bool presentedOnly() const { return window && !softwareWindow; }

  void destroyTextures() {
    for (SDL_Texture** t : {&frameTex, &sceneTex, &accumTex}) {
      if (*t) SDL_DestroyTexture(*t);
      *t = nullptr;
    }
    accumValid = false;
  }

  SDL_Texture* makeTarget() {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) Log::error("render: cannot create a ", width, " x ", height, " target: ", SDL_GetError());
    return t;
  }

  // Follows the window's size; target textures are remade when it changes.
  void updateSize() {
    if (softwareWindow) {
      SDL_Surface* now = SDL_GetWindowSurface(window);
      if (now != windowSurface) {
        windowSurface = now;
        SoftwareRaster::attach(renderer, windowSurface);
      }
    }
    if (window) SDL_GetRendererOutputSize(renderer, &width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (texW != width || texH != height) {
      destroyTextures();
      texW = width;
      texH = height;
      textureFrame = -1;
    }
  }
};

namespace {

// Whether an OpenGL renderer is drawn by the CPU after all (Mesa's llvmpipe or softpipe, as on a
// machine without a GPU driver or under Xvfb).
bool softwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(0x1F01 /* GL_RENDERER */)) : nullptr;
  if (!name || !(SDL_strstr(name, "llvmpipe") || SDL_strstr(name, "softpipe") || SDL_strstr(name, "Software Rasterizer")))
    return false;
  Log::info("render: OpenGL here is drawn in software (", name, "): drawing in software directly");
  return true;
}

}  // namespace

RenderDevice::RenderDevice(const RenderDeviceOptions& options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = options;
  m.width = std::max(options.width, 1);
  m.height = std::max(options.height, 1);
  if (options.headless) {
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m.surface) m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    if (!m.renderer) Log::error("render: cannot create the offscreen renderer: ", SDL_GetError());
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::error("render: cannot start video: ", SDL_GetError());
      return;
    }
    m.videoInit = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A software renderer draws into the window's own surface: without this SDL would back that
    // surface with an OpenGL texture, loading the whole GL stack for a window that never uses it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.width,
                                m.height, flags);
    if (!m.window) {
      Log::error("render: cannot open a window: ", SDL_GetError());
      return;
    }
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // SDL's GL renderer draws in 2D without depth or stencil tests: the window it makes its own
    // needs neither buffer (SDL asks for 16 depth bits unless told), and a software GL would keep
    // one at the window's size.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // The player (or the platform) may ask for software drawing with SDL's own switch.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    using Window = RenderDeviceOptions::Window;
    const bool chosenSoftware = !driver && options.windowRenderer == Window::Software;
    if (chosenSoftware) Log::info("render: OpenGL here is drawn in software: drawing in software directly");
    if (!(driver && SDL_strcasecmp(driver, "software") == 0) && !chosenSoftware)
      m.renderer = SDL_CreateRenderer(m.window, -1, rflags | SDL_RENDERER_ACCELERATED);
    const bool cpuGl = chosenSoftware || (m.renderer && !driver && options.windowRenderer == Window::Ask &&
                                          softwareOpenGl(m.renderer));
    if (cpuGl && m.renderer) {
      // Mesa's software OpenGL: drawing in software ourselves is several times faster, and the
      // picture is the one a headless run saves.
      SDL_DestroyRenderer(m.renderer);
      m.renderer = nullptr;
    }
    if (!m.renderer) {
      if (!driver && !cpuGl) Log::warning("render: no accelerated renderer (", SDL_GetError(), "), using software");
      m.renderer = SDL_CreateRenderer(m.window, -1, rflags | SDL_RENDERER_SOFTWARE);
    }
    if (!m.renderer) Log::error("render: cannot create a renderer: ", SDL_GetError());
    SDL_RendererInfo info{};
    // A software renderer draws into the window's surface; the span filler and the sprite
    // pictures then draw there directly, as they do offscreen.
    m.softwareWindow = m.renderer && SDL_GetRendererInfo(m.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetWindowMinimumSize(m.window, 320, 180);
  }
  if (m.window && options.fullscreen) setFullscreen(true);
  if (m.renderer) {
    m.batch.bind(m.renderer);
    SoftwareRaster::attach(m.renderer, m.surface);
    m.cache = std::make_unique<SpriteCache>(m.renderer, m.surface != nullptr || m.softwareWindow);
    m.caching = options.cacheSprites;
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.updateSize();
  }
}

RenderDevice::~RenderDevice() {
  Impl& m = *impl_;
  m.cache.reset();
  m.destroyTextures();
  SoftwareRaster::detach(m.renderer);
  TextureAtlas::forget(m.renderer);
  GeometryQueue::forget(m.renderer);
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.surface) SDL_FreeSurface(m.surface);
  if (m.window) SDL_DestroyWindow(m.window);
  if (m.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderDevice::ok() const { return impl_->renderer != nullptr; }
bool RenderDevice::headless() const { return impl_->window == nullptr; }
SDL_Renderer* RenderDevice::renderer() const { return impl_->renderer; }
SDL_Window* RenderDevice::window() const { return impl_->window; }
int RenderDevice::width() const { return impl_->width; }
int RenderDevice::height() const { return impl_->height; }
bool RenderDevice::fullscreen() const { return impl_->fullscreen; }
bool RenderDevice::uncapped() const {
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_VSYNC);
  return impl_->window && hint && SDL_strcmp(hint, "0") == 0;
}
DrawBatch& RenderDevice::batch() { return impl_->batch; }
void RenderDevice::flush() { impl_->batch.flush(impl_->renderer); }
const RenderStats& RenderDevice::stats() const { return impl_->stats; }
void RenderDevice::setSpriteCaching(bool on) {
  impl_->caching = on;
  if (!on && impl_->cache) impl_->cache->clear();
}

void RenderDevice::setFullscreen(bool on) {
  Impl& m = *impl_;
  if (!m.window || on == m.fullscreen) return;
  // The desktop's full-screen mode only asks the window manager; where none honours it (a bare X
  // server, some kiosks) SDL would report the display's size while the window keeps its own, and the
  // picture would be laid out for a screen nobody sees. So the window itself is first moved over the
  // whole display, and put back where it was on the way out.
  if (on) {
    SDL_GetWindowPosition(m.window, &m.windowed.x, &m.windowed.y);
    SDL_GetWindowSize(m.window, &m.windowed.w, &m.windowed.h);
    SDL_Rect display{};
    int index = SDL_GetWindowDisplayIndex(m.window);
    if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && display.w > 0 && display.h > 0) {
      SDL_SetWindowPosition(m.window, display.x, display.y);
      SDL_SetWindowSize(m.window, display.w, display.h);
    }
  }
  if (SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::error("render: cannot switch fullscreen: ", SDL_GetError());
    if (on) {
      SDL_SetWindowSize(m.window, m.windowed.w, m.windowed.h);
      SDL_SetWindowPosition(m.window, m.windowed.x, m.windowed.y);
    }
    return;
  }
  if (!on) {
    SDL_SetWindowSize(m.window, m.windowed.w, m.windowed.h);
    SDL_SetWindowPosition(m.window, m.windowed.x, m.windowed.y);
  }
  m.fullscreen = on;
  updateSizeNow();
}

void RenderDevice::releaseFromThread() {
  if (impl_->window && SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(impl_->window, nullptr);
  // SDL keeps state for each thread that calls it (its error text, the current context); a thread
  // SDL did not start must hand it back itself.
  SDL_TLSCleanup();
}

void RenderDevice::addOverlay(RenderOverlay* overlay) {
  if (overlay && std::find(impl_->overlays.begin(), impl_->overlays.end(), overlay) == impl_->overlays.end())
    impl_->overlays.push_back(overlay);
}

void RenderDevice::removeOverlay(RenderOverlay* overlay) { std::erase(impl_->overlays, overlay); }

void RenderDevice::render(Engine& engine) {
  Impl& m = *impl_;
  m.engine = &engine;
  m.frameDrawn = false;
  if (!m.options.drawOnDemand) {
    drawFrame(engine);
    return;
  }
  // Game code converts between screen and world through the camera even when nothing is drawn.
  if (Camera* cam = Camera::main(engine)) {
    m.updateSize();
    cam->outputWidth = m.width;
    cam->outputHeight = m.height;
  }
}

void RenderDevice::updateSizeNow() {
  if (impl_->renderer) impl_->updateSize();
}

bool RenderDevice::lastFrameDrawn() const { return impl_->frameDrawn; }

void RenderDevice::drawFrame(Engine& engine) {
  Impl& m = *impl_;
  m.frameDrawn = true;
  if (!m.renderer) return;
  m.updateSize();
  m.stats.renderers = 0;
  m.stats.triangles = 0;
  ++m.stats.frames;

  if (m.cache) {
    // The first picture of a scene makes every sprite picture it needs at once, as the load did
    // its own work; after that, frames drawn one after another spread new pictures over several
    // of them. A frame drawn on demand is made whole: no frame rate is at stake there.
    const bool fresh = engine.sceneLoadCount() != m.drawnLoads;
    m.drawnLoads = engine.sceneLoadCount();
    m.cache->setBudget(m.options.drawOnDemand || fresh ? 0 : SpriteCache::kFrameBudget);
  }

  Camera* cam = Camera::main(engine);
  const float size = cam ? cam->orthographicSize : 5.0f;  // no camera: a plain view of the origin
  Color bg = cam ? cam->backgroundColor : Color::black();
  MotionBlur* blur = cam ? cam->getComponent<MotionBlur>() : nullptr;
  if (blur && !blur->enabled()) blur = nullptr;
  // The blur blends the picture of the frame before; after frames that were not drawn (drawing
  // on demand) that picture is stale, so start afresh.
  const int frameNo = engine.time().frameCount();
  const bool again = m.toTexture && m.lastDrawnFrame == frameNo;  // for read-back: the blur is done
  if (!again && (!blur || m.lastDrawnFrame != frameNo - 1)) m.accumValid = false;
  m.lastDrawnFrame = frameNo;
  if (blur && !m.sceneTex) m.sceneTex = m.makeTarget();
  if (blur && !m.accumTex) m.accumTex = m.makeTarget();
  if (blur && (!m.sceneTex || !m.accumTex)) blur = nullptr;

  SDL_SetRenderTarget(m.renderer, blur ? m.sceneTex : m.outputTarget());
  TextureAtlas::beginFrame(m.renderer);
  // Drawn on a surface, the frame's calls are kept and drawn in bands of rows at the end.
  SoftwareRaster::record(m.renderer);

  RenderContext ctx;
  ctx.device = this;
  ctx.batch = &m.batch;
  ctx.width = m.width;
  ctx.height = m.height;
  ctx.spriteCache = m.caching ? m.cache.get() : nullptr;
  if (cam) {
    cam->outputWidth = m.width;
    cam->outputHeight = m.height;
    ctx.worldToScreen = cam->worldToScreenMatrix(m.width, m.height);
    ctx.pixelsPerUnit = cam->pixelsPerUnit(m.width, m.height);
  } else {
    ctx.pixelsPerUnit = static_cast<float>(m.height) / (2 * size);
    ctx.worldToScreen = {ctx.pixelsPerUnit, 0, 0, -ctx.pixelsPerUnit, m.width * 0.5f, m.height * 0.5f};
  }
  {  // the visible world box: the inverse image of the screen corners
    Affine2 inv = ctx.worldToScreen.inverse();
    Vec2 c[4] = {inv.apply({0, 0}), inv.apply({static_cast<float>(m.width), 0}),
                 inv.apply({0, static_cast<float>(m.height)}),
                 inv.apply({static_cast<float>(m.width), static_cast<float>(m.height)})};
    ctx.viewMin = ctx.viewMax = c[0];
    for (Vec2 p : c) {
      ctx.viewMin = {std::min(ctx.viewMin.x, p.x), std::min(ctx.viewMin.y, p.y)};
      ctx.viewMax = {std::max(ctx.viewMax.x, p.x), std::max(ctx.viewMax.y, p.y)};
    }
  }

  // Sorting order first, then farther (greater z) first; ties keep creation order.
  m.drawList = engine.findObjectsOfType<Renderer>();
  std::erase_if(m.drawList, [](Renderer* r) { return !r->enabled(); });
  std::vector<std::pair<float, Renderer*>> keyed;
  keyed.reserve(m.drawList.size());
  for (Renderer* r : m.drawList) keyed.emplace_back(r->transform().position().z, r);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
    return a.first > b.first;
  });
  // An opaque band across the whole width down to the bottom of the screen (the plain fill under
  // a row of hills) hides what was drawn before it: earlier renderers draw only the rows above.
  // Kept a row inside the band's edge, so that only pixels it certainly paints are left out.
  m.openRows.assign(keyed.size(), m.height);
  int open = m.height;
  for (size_t i = keyed.size(); i-- > 0;) {
    m.openRows[i] = open;
    Vec2 lo, hi;
    if (keyed[i].second->opaqueCover(ctx, lo, hi) && lo.x <= -2 && hi.x >= static_cast<float>(m.width) + 2 &&
        hi.y >= static_cast<float>(m.height) + 2 && lo.y < static_cast<float>(open))
      open = std::max(0, static_cast<int>(std::ceil(lo.y)) + 1);
  }
  // A band reaching above the top paints every pixel (the sky card): clearing first would only
  // fill the whole screen once more.
  if (open > 0) {
    auto c8 = DrawBatch::vertex({}, bg);
    SDL_SetRenderDrawColor(m.renderer, c8.r, c8.g, c8.b, 255);
    SDL_RenderClear(m.renderer);
  }
  int clipRows = m.height;
  for (size_t i = 0; i < keyed.size(); ++i) {
    Renderer* r = keyed[i].second;
    if (m.openRows[i] != clipRows) {
      m.batch.flush(m.renderer);
      clipRows = m.openRows[i];
      const SDL_Rect above{0, 0, m.width, clipRows};
      SDL_RenderSetClipRect(m.renderer, clipRows < m.height && clipRows > 0 ? &above : nullptr);
    }
    if (clipRows <= 0) continue;
    uint64_t before = m.batch.trianglesAdded();
    r->draw(ctx);
    uint64_t after = m.batch.trianglesAdded();
    if (after != before) ++m.stats.renderers;
    m.stats.triangles += static_cast<int>(after - before);
    // Keep batches bounded so that one call never grows without limit.
    if (m.batch.vertexCount() > 65536) m.batch.flush(m.renderer);
  }
  m.batch.flush(m.renderer);
  if (clipRows != m.height) SDL_RenderSetClipRect(m.renderer, nullptr);

  if (blur) {
    SoftwareRaster::settle(m.renderer);
    SDL_SetRenderTarget(m.renderer, m.accumTex);
    if (!m.accumValid) {
      SDL_SetTextureBlendMode(m.sceneTex, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(m.renderer, m.sceneTex, nullptr, nullptr);
      m.accumValid = true;
    } else if (!again) {
      float keep = mathf::clamp(blur->amount, 0.0f, 0.95f);
      SDL_SetTextureBlendMode(m.sceneTex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(m.sceneTex, static_cast<Uint8>((1 - keep) * 255 + 0.5f));
      SDL_RenderCopy(m.renderer, m.sceneTex, nullptr, nullptr);
    }
    SDL_SetRenderTarget(m.renderer, m.outputTarget());
    SDL_SetTextureBlendMode(m.accumTex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m.renderer, m.accumTex, nullptr, nullptr);
  }

  std::stable_sort(m.overlays.begin(), m.overlays.end(),
                   [](RenderOverlay* a, RenderOverlay* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (RenderOverlay* o : std::vector<RenderOverlay*>(m.overlays)) {
    o->drawOverlay(*this);
    m.batch.flush(m.renderer);
  }

  SoftwareRaster::stop(m.renderer);
  if (m.cache) m.cache->endFrame();
  if (m.toTexture) SDL_SetRenderTarget(m.renderer, nullptr);
  else if (m.window) SDL_RenderPresent(m.renderer);
}

void RenderDevice::drawCached(const SpriteCache::Entry& e, const Affine2& texToScreen, Color tint) {
  Impl& m = *impl_;
  if (SDL_Surface* px = m.pixels(); px && SDL_GetRenderTarget(m.renderer) == nullptr && !e.image.empty()) {
    // Everything queued so far goes first, then the picture into the pixels directly.
    m.batch.flush(m.renderer);
    if (SoftwareRaster::blit(m.renderer, e.image, texToScreen, tint)) return;
  }
  const float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
  const Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  DrawVertex q[4];
  for (int i = 0; i < 4; ++i) {
    q[i] = DrawBatch::vertex(texToScreen.apply(corners[i]), tint);
    q[i].u = uv[i][0];
    q[i].v = uv[i][1];
  }
  m.batch.addTexturedQuad(e.texture, q);
}

Image RenderDevice::readPixels(int x, int y, int w, int h) const {
  const Impl& m = *impl_;
  // The frame is over, so its picture is what render would have drawn.
  if (!m.frameDrawn && m.engine) const_cast<RenderDevice*>(this)->drawFrame(*m.engine);
  Image img;
  if (!m.renderer) return img;
  if (m.presentedOnly()) {
    Impl& w = const_cast<Impl&>(m);
    const int frameNo = m.engine ? m.engine->time().frameCount() : -1;
    if (!w.frameTex) w.frameTex = w.makeTarget();
    if (!w.frameTex) return img;
    if (w.textureFrame != frameNo && m.engine) {
      w.toTexture = true;
      const_cast<RenderDevice*>(this)->drawFrame(*m.engine);
      w.toTexture = false;
      w.textureFrame = frameNo;
    }
  }
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + w, m.width), y1 = std::min(y + h, m.height);
  if (x1 <= x0 || y1 <= y0) return img;
  img.width = x1 - x0;
  img.height = y1 - y0;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  SDL_Rect r{x0, y0, img.width, img.height};
  SDL_Texture* prev = SDL_GetRenderTarget(m.renderer);
  if (m.presentedOnly()) SDL_SetRenderTarget(m.renderer, m.frameTex);
  if (SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
    Log::error("render: read-back failed: ", SDL_GetError());
    img = {};
  }
  if (m.presentedOnly()) SDL_SetRenderTarget(m.renderer, prev);
  return img;
}

}  // namespace um
