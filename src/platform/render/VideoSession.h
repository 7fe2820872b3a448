#pragma once
// The video system, started on the calling thread, so that a render device can open its window on
// another one while this thread goes on. Starting video has to stay here: X's input methods switch
// the process's locale while they load, which would race the number parsing of other threads.
// Devices opened while it lives share it.
//
// On X it also loads the GL driver ahead (for a software one, all of LLVM): the driver loads on a
// display's first GL call, and that load is the longest part of opening a window. A thread makes
// that call through a display connection of its own while video starts here; the window's context
// then finds the driver in memory. The connection closes once the window is open (windowOpened()).
#include <memory>

namespace um {

class VideoSession {
 public:
  // preloadGl false: the window will not be drawn with GL (it was decided to draw in software).
  explicit VideoSession(bool preloadGl = true);
  ~VideoSession();
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
  bool ok() const { return ok_; }
  // The window's own context holds the driver now: the early load lets go of its connection.
  void windowOpened();

 private:
  struct Preload;
  bool ok_ = false;
  std::unique_ptr<Preload> preload_;
};

}  // namespace um
