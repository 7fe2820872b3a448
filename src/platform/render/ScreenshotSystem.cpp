/*
 * Queues requests by frame number; after each frame, those that are due have the device's picture
 * read back, encoded as PNG and written. A request that is handled leaves the queue as either
 * saved or failed, while one still queued at destruction only gets a warning and changes neither
 * count.
 */
#include "platform/render/ScreenshotSystem.h"

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"

namespace um {

Status saveScreenshot(const RenderDevice& device, const std::filesystem::path& file) {
  Image img = device.readFrame();
  if (img.empty()) return Failure{"screenshot: nothing to read back"};
  auto png = encodePng(img);
  if (!png) return Failure{"screenshot: " + png.error()};
  std::error_code ec;
  // The error code overload keeps a file system error from throwing here; a bare file name has no
  // parent and skips this.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);  // --screenshot 9:shots/a.png
  return writeFileAtomic(file, *png);
}

ScreenshotSystem::~ScreenshotSystem() {
  for (const auto& r : requests_)
    Log::warning("screenshot: frame ", r.frame, " for ", r.file.string(), " was never reached (the run ended at frame ",
                 lastFrame_, ")");
}

void ScreenshotSystem::request(int frame, std::filesystem::path file) {
  if (frame < 1) {
    Log::error("screenshot: frame ", frame, " does not exist (frames count from 1); ", file.string(), " skipped");
    ++failed_;
    return;
  }
  requests_.push_back({frame, std::move(file)});
}

void ScreenshotSystem::afterFrame(Engine& engine) {
  lastFrame_ = engine.time().frameCount();
  if (requests_.empty()) return;
  RenderDevice* device = engine.system<RenderDevice>();
  std::erase_if(requests_, [&](const Request& r) {
    // With lastFrame_ at 9, a request for 12 stays queued, one for 9 is saved now and one for 5
    // fails.
    if (r.frame > lastFrame_) return false;
    if (r.frame < lastFrame_) {  // asked for after its frame had passed
      ++failed_;
      Log::error("screenshot: frame ", r.frame, " has already passed; ", r.file.string(), " not saved");
      return true;
    }
    Status s = device ? saveScreenshot(*device, r.file) : Status(Failure{"screenshot: no render device"});
    if (s.ok()) {
      ++saved_;
      Log::info("screenshot: frame ", r.frame, " saved to ", r.file.string());
    } else {
      ++failed_;
      Log::error("screenshot: frame ", r.frame, " not saved to ", r.file.string(), ": ", s.error());
    }
    // Dropped even when saving failed, since a later frame would show a different picture.
    return true;
  });
}

}  // namespace um
