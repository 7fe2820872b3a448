// The real game in a window (SDL's dummy video: a window with a software renderer), whose window
// opens on a worker while the title loads: it starts, draws, lays the title out for the window's
// size exactly as a headless launch of that size does, and saves a picture of the window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "GameRun.h"
#include "platform/storage/Png.h"

namespace um {
namespace {

// A launch of the title for `frames` frames at w x h, with its own data folder and summary `name`.
Options titleLaunch(const RunFolder& dir, const std::string& name, int frames, int w, int h) {
  Options o;
  o.scene = "Title";
  o.frames = frames;
  o.width = w;
  o.height = h;
  o.dataDir = (dir.path / name).string();
  o.summaryFile = (dir.path / (name + ".json")).string();
  return o;
}

TEST(WindowedLaunch, TheTitleOpensInAWindowLaidOutAsHeadless) {
  RunFolder dir("um_windowed");
  auto launch = [&](bool headless) {
    std::string name = headless ? "headless" : "windowed";
    Options o = titleLaunch(dir, name, 3, 640, 360);
    o.headless = headless;
    o.screenshots.push_back({2, (dir.path / (name + ".png")).string()});
    return playForSummary(o);
  };
  auto windowed = launch(false);
  auto headless = launch(true);
  ASSERT_TRUE(windowed && headless);
  EXPECT_EQ(windowed->at("scene"), "Title");
  ASSERT_FALSE(windowed->at("ui").empty());
  EXPECT_EQ(windowed->at("ui"), headless->at("ui"));

  std::ifstream in(dir.path / "windowed.png", std::ios::binary);
  Bytes png{std::istreambuf_iterator<char>(in), {}};
  auto picture = decodePng(png);
  ASSERT_TRUE(picture) << picture.error();
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 360);
  bool varied = false;
  for (size_t i = 4; i < picture->rgba.size() && !varied; i += 4)
    varied = !std::equal(picture->rgba.begin() + static_cast<std::ptrdiff_t>(i),
                         picture->rgba.begin() + static_cast<std::ptrdiff_t>(i) + 3, picture->rgba.begin());
  EXPECT_TRUE(varied) << "the window's picture is one flat colour";
}

// The window's renderer comes from the game's probe, whose verdict the data folder keeps, unless
// SDL's own switch names one: then no probe runs at all.
TEST(WindowedLaunch, TheProbesVerdictIsKeptUnlessSdlsSwitchChoosesTheRenderer) {
  RunFolder dir("um_glprobe");
  for (const char* driver : {static_cast<const char*>(nullptr), "software"}) {
    SCOPED_TRACE(driver ? driver : "no SDL_RENDER_DRIVER");
    const std::string name = driver ? driver : "probed";
    if (driver) setenv("SDL_RENDER_DRIVER", driver, 1);
    Options o = titleLaunch(dir, name, 2, 320, 180);
    o.glProbe = {"/bin/sh", "sh", "-c", "printf 'renderer: llvmpipe (LLVM 15.0.6, 256 bits)\\n'"};
    auto summary = playForSummary(o);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(summary);
    std::ifstream in(dir.path / name / "renderer.txt");
    std::string stored{std::istreambuf_iterator<char>(in), {}};
    if (driver)
      EXPECT_EQ(stored, "");
    else
      EXPECT_TRUE(stored.ends_with("\nverdict=software\n")) << stored;
  }
}

}  // namespace
}  // namespace um
