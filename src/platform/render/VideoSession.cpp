#include "platform/render/VideoSession.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>

#include "platform/core/Log.h"

namespace um {

// Xlib and GLX are reached through SDL's loader, as SDL itself reaches them: nothing links them.
struct VideoSession::Preload {
  using OpenDisplay = void* (*)(const char*);
  using CloseDisplay = int (*)(void*);
  using DefaultScreen = int (*)(void*);
  using Free = int (*)(void*);
  using GetConfigs = void* (*)(void*, int, int*);

  void* x11 = nullptr;
  void* gl = nullptr;
  CloseDisplay closeDisplay = nullptr;
  void* display = nullptr;
  std::thread thread;

  // Only where SDL will open the window on X (its choice whenever a display is named and no other
  // video driver is asked for) and draw it with GL: a software renderer never loads the driver.
  static bool wanted() {
    auto is = [](const char* v, std::initializer_list<const char*> names) {
      if (!v || !*v) return true;
      for (const char* n : names)
        if (std::strcmp(v, n) == 0) return true;
      return false;
    };
    const char* display = std::getenv("DISPLAY");
    return display && *display && is(std::getenv("SDL_VIDEODRIVER"), {"x11"}) &&
           is(std::getenv("SDL_RENDER_DRIVER"), {"opengl", "opengles2", "opengles"});
  }

  bool start() {
    x11 = SDL_LoadObject("libX11.so.6");
    gl = x11 ? SDL_LoadObject("libGL.so.1") : nullptr;
    if (!gl) return false;
    auto initThreads = reinterpret_cast<int (*)()>(SDL_LoadFunction(x11, "XInitThreads"));
    auto open = reinterpret_cast<OpenDisplay>(SDL_LoadFunction(x11, "XOpenDisplay"));
    auto screen = reinterpret_cast<DefaultScreen>(SDL_LoadFunction(x11, "XDefaultScreen"));
    auto free = reinterpret_cast<Free>(SDL_LoadFunction(x11, "XFree"));
    auto configs = reinterpret_cast<GetConfigs>(SDL_LoadFunction(gl, "glXGetFBConfigs"));
    closeDisplay = reinterpret_cast<CloseDisplay>(SDL_LoadFunction(x11, "XCloseDisplay"));
    if (!initThreads || !open || !screen || !free || !configs || !closeDisplay) return false;
    // Before any other thread speaks to X (video is about to start on this one).
    initThreads();
    thread = std::thread([this, open, screen, free, configs] {
      display = open(nullptr);
      if (!display) return;
      int n = 0;
      if (void* list = configs(display, screen(display), &n)) free(list);
    });
    return true;
  }

  ~Preload() {
    if (thread.joinable()) thread.join();
    if (display) closeDisplay(display);
    if (gl) SDL_UnloadObject(gl);
    if (x11) SDL_UnloadObject(x11);
  }
};

VideoSession::VideoSession(bool preloadGl) {
  if (preloadGl && Preload::wanted()) {
    preload_ = std::make_unique<Preload>();
    if (!preload_->start()) preload_.reset();  // no X or no GL here: video goes on without
  }
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) Log::error("render: cannot start video: ", SDL_GetError());
}

VideoSession::~VideoSession() {
  preload_.reset();
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void VideoSession::windowOpened() { preload_.reset(); }

}  // namespace um
