// What a player sees: a frame of every story level, drawn offscreen. The pictures are written to the
// build folder (shots/) for a designer to look at; the test checks that the frame shows sky, ground
// and the car rather than one flat colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "CarScene.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/Files.h"
#include "platform/storage/Png.h"
#include "TestPaths.h"

namespace um::test {
namespace {

TEST(Look, EveryStoryLevelDrawsSkyGroundAndCar) {
  for (int level = 0; level < 9; ++level) {
    CarScene scene;
    scene.store.setInt("open_cars", level);
    scene.store.setInt("upgrades" + std::to_string(level) + "0", 4);
    scene.store.setInt("upgrades" + std::to_string(level) + "1", 2);  // nitro: the flame shows on the flat
    scene.store.setInt("nitro_tut_save", 1);
    scene.store.setInt("days", 3);
    scene.load({.bot = true});
    scene.frames(level == 0 ? 100 : 200);
    // Drawn only now: the drive itself needs no pictures.
    auto& device = scene.engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{.headless = true, .width = 640, .height = 360});
    ASSERT_TRUE(device.ok());
    scene.frames(2);
    Image shot = device.readFrame();
    ASSERT_FALSE(shot.empty());
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height; y += 7)
      for (int x = 0; x < shot.width; x += 7) {
        const uint8_t* p = shot.pixel(x, y);
        colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
      }
    EXPECT_GT(colours.size(), 20u) << "level " << level << " looks flat";
    std::filesystem::create_directories(std::filesystem::path(UM_BINARY_DIR) / "shots");
    if (auto png = encodePng(shot))
      (void)writeFileAtomic(std::filesystem::path(UM_BINARY_DIR) / "shots" / ("story_" + std::to_string(level) + ".png"), *png);
  }
}

}  // namespace
}  // namespace um::test
