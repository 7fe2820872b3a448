#pragma once
// Saves the picture of chosen frames as PNG files (--screenshot FRAME:FILE.png). It reads the
// finished frame at the end of that frame, after the render device has drawn it, in headless and
// windowed runs alike. Frames count as the engine's frameCount (the first frame is 1).
#include <filesystem>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/storage/Result.h"

namespace um {

class RenderDevice;

// Reads the device's last frame and writes it as a PNG (atomically); failures are logged.
Status saveScreenshot(const RenderDevice& device, const std::filesystem::path& file);

class ScreenshotSystem : public EngineSystem {
 public:
  ~ScreenshotSystem() override;
  void request(int frame, std::filesystem::path file);
  int saved() const { return saved_; }
  int failed() const { return failed_; }
  bool pending() const { return !requests_.empty(); }

  void afterFrame(Engine& engine) override;

 private:
  struct Request {
    int frame;
    std::filesystem::path file;
  };
  std::vector<Request> requests_;
  int saved_ = 0, failed_ = 0;
  int lastFrame_ = 0;
};

}  // namespace um
