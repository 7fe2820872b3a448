/*
 * Checks that screenshots requested by frame number end up on disk as PNG files. Each test queues
 * its requests first, then steps the engine, and finally looks at the counters and at the files.
 * The fixture gives each test a folder of its own, emptied before the test and removed after it.
 */
#include <filesystem>
#include <unistd.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/ScreenshotSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"

namespace um::test {
namespace {

struct ScreenshotFixture : RenderFixture {
  // Process id and test name keep parallel runs and other tests out of this folder.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("um_shot_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  void SetUp() override {
    RenderFixture::SetUp();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(ScreenshotFixture, SavesTheChosenFrameAsPng) {
  auto& shots = engine.emplaceSystem<ScreenshotSystem>();
  shots.request(3, dir / "three.png");
  auto& r = sprite(square(1, Color::red()), {-5, 0, 0});
  for (int f = 1; f <= 5; ++f) {
    // World x 5 lands on pixel 100 + 5 * 10 = 150 and -5 on pixel 50, so saving a neighbouring
    // frame would fail both colour checks below.
    if (f == 3) r.transform().setPosition({5, 0, 0});  // only frame 3 shows it on the right
    if (f == 4) r.transform().setPosition({-5, 0, 0});
    engine.frame(1.0f / 60);
  }
  EXPECT_EQ(shots.saved(), 1);
  EXPECT_FALSE(shots.pending());
  auto bytes = readBinaryFile(dir / "three.png");
  ASSERT_TRUE(bytes.ok());
  auto img = decodePng(*bytes);
  ASSERT_TRUE(img.ok()) << img.error();
  EXPECT_EQ(img->width, 200);
  EXPECT_EQ(img->height, 100);
  EXPECT_EQ(at(*img, 150, 50), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(at(*img, 50, 50), (Rgba{0, 0, 0, 255}));
}

TEST_F(ScreenshotFixture, BadRequestsAreLoggedAndTheRunGoesOn) {
  // Capturing starts before the requests, so errors logged while requesting count too.
  Log::Capture log;
  auto& shots = engine.emplaceSystem<ScreenshotSystem>();
  shots.request(0, dir / "zero.png");
  std::filesystem::create_directories(dir / "taken.png");  // a folder where the file should go
  shots.request(2, dir / "taken.png");
  shots.request(3, dir / "new" / "folder" / "ok.png");
  for (int f = 0; f < 3; ++f) engine.frame(1.0f / 60);
  EXPECT_EQ(shots.saved(), 1);  // parent folders are made
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "new" / "folder" / "ok.png"));
  // The two failures are frame 0 and the path taken by a folder.
  EXPECT_EQ(shots.failed(), 2);
  EXPECT_GE(log.count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace um::test
