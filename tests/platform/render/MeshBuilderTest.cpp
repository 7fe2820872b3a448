// A skyline is the outline polygon under a ridge cut another way: the same area in the same colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteCache.h"

namespace um {
namespace {

struct Ridge {
  const char* name;
  std::vector<float> heights;  // one a unit along x
  float base;
};

TEST(MeshBuilder, ASkylineCoversWhatItsOutlineCoversInTheSameColours) {
  std::vector<float> rolling;
  // The heights stay between 1.5 and 4.5, so this ridge never meets its base at 0.
  for (int i = 0; i <= 40; ++i) rolling.push_back(3 + 1.5f * std::sin(static_cast<float>(i) * 0.4f));
  const Ridge cases[] = {
      {"rolling", rolling, 0},
      {"touching its lowest point twice", {2, 1, 3, 1, 2.5f, 4, 2}, 0.5f},
      {"down to its base", {2, 0, 3, 0, 1}, 0},
      {"dipping below its base", {2, -1, 3, 2}, 0},
  };
  const Color top = Color::rgb8(120, 200, 90), bottom = Color::rgb8(30, 70, 40);
  for (const Ridge& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> ridge;
    for (size_t i = 0; i < c.heights.size(); ++i) ridge.push_back({static_cast<float>(i), c.heights[i]});
    // The outline starts on the base below the first ridge point and ends on it below the last, so
    // the closing edge runs along the base. Heights 2, 0, 3, 0, 1 over base 0 give (0,0), (0,2),
    // (1,0), (2,3), (3,0), (4,1), (4,0).
    std::vector<Vec2> outline{{ridge.front().x, c.base}};
    outline.insert(outline.end(), ridge.begin(), ridge.end());
    outline.push_back({ridge.back().x, c.base});
    MeshBuilder a, b;
    a.polygonGradient(outline, top, bottom);
    b.skyline(ridge, c.base, top, bottom);
    const SpritePtr fan = a.build("outline"), cut = b.build("skyline");
    Vec2 originA, originB;
    const Image pa = SpriteCache::rasterize(*fan, 24, 2, originA), pb = SpriteCache::rasterize(*cut, 24, 2, originB);
    ASSERT_EQ(pa.width, pb.width);
    ASSERT_EQ(pa.height, pb.height);
    // Equal sizes and origins make the same index mean the same spot in both pictures, which the
    // comparison below needs.
    EXPECT_EQ(originA.x, originB.x);
    EXPECT_EQ(originA.y, originB.y);
    int worst = 0;
    // The largest difference of a single channel is kept, not a sum or average, so one wrong pixel
    // is enough to fail.
    for (size_t i = 0; i < pa.rgba.size(); ++i) worst = std::max(worst, std::abs(int(pa.rgba[i]) - int(pb.rgba[i])));
    EXPECT_LE(worst, 1) << "colours and coverage agree to a step of rounding";
  }
}

}  // namespace
}  // namespace um
