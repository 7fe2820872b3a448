/*
 * Checks how splines become polylines, polygons become triangles, and a spline shape reaches the
 * screen. The plain tests call Spline and triangulatePolygon directly and compare points and
 * areas; the RenderFixture tests attach a SplineShape to an object, render a frame and read pixels
 * back. In those frames ten pixels make one world unit, x = 0 is column 100, y = 0 is row 50, and
 * rows grow downwards. The shape's version counter ties the two halves together: it moves when
 * edited points are tessellated anew and stays put otherwise.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Log.h"
#include "platform/render/SplineShape.h"
#include "platform/render/Triangulate.h"

namespace um::test {
namespace {

// Adds the absolute area of each index triple, so winding does not matter and overlapping
// triangles push the sum above the polygon's own area. Writing the bound as i + 2 < size keeps an
// empty list from underflowing the unsigned count.
float triangleArea(const std::vector<Vec2>& v, const std::vector<int>& idx) {
  float area = 0;
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    area += std::fabs(Vec2::cross(v[idx[i + 1]] - v[idx[i]], v[idx[i + 2]] - v[idx[i]])) * 0.5f;
  return area;
}

TEST(Spline, LinearSquareTessellatesToItsCorners) {
  Spline s;
  for (Vec2 p : {Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 2}, Vec2{0, 2}}) s.addPoint(p);
  auto line = s.tessellate(16);
  ASSERT_EQ(line.size(), 4u);
  EXPECT_EQ(line[2], (Vec2{2, 2}));
  // Tangents on linear points are ignored.
  s.setLeftTangent(1, {5, 5, 0});
  s.setRightTangent(1, {5, 5, 0});
  EXPECT_EQ(s.tessellate(16).size(), 4u);
}

TEST(Spline, ContinuousCurvePassesThroughItsPointsInOrder) {
  Spline s;
  s.setOpenEnded(true);
  const Vec2 pts[] = {{0, 0}, {4, 3}, {8, -1}, {12, 2}};
  for (int i = 0; i < 4; ++i) {
    s.addPoint(pts[i]);
    s.setTangentMode(i, TangentMode::Continuous);
    s.setLeftTangent(i, {-1, 0, 0});
    s.setRightTangent(i, {1, 0, 0});
  }
  const int detail = 8;
  auto line = s.tessellate(detail);
  // Four points on an open spline give three segments of 8 samples plus the final end point: 25.
  ASSERT_EQ(line.size(), 3u * detail + 1);
  // Segment i starts at sample i * 8, so the control points sit at 0, 8, 16 and 24, exactly and
  // not just nearly.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(line[static_cast<size_t>(i * detail)], pts[i]) << i;
  for (size_t i = 1; i < line.size(); ++i) EXPECT_GT(line[i].x, line[i - 1].x);  // order kept
  // The curve bends: samples between the points leave the straight chord.
  Vec2 q = line[detail / 4];
  // The chord from (0, 0) to (4, 3) has slope 0.75, so this measures how far the sample lies above
  // or below it.
  EXPECT_GT(std::fabs(q.y - 0.75f * q.x), 0.05f);
  // Leaving a point horizontally, as the tangent says.
  EXPECT_NEAR((line[1] - line[0]).normalized().y, 0, 0.35f);
}

TEST(Spline, BadIndicesAreLoggedAndChangeNothing) {
  Log::Capture log;
  Spline s;
  s.addPoint({1, 1, 0});
  // Taken after the valid addPoint, so a later difference could come only from the rejected calls.
  uint64_t v = s.version();
  EXPECT_FALSE(s.insertPointAt(5, {}));
  EXPECT_FALSE(s.removePointAt(-1));
  EXPECT_FALSE(s.setPosition(1, {}));
  // An out-of-range read yields the zero vector, which differs from the one stored point (1, 1,
  // 0).
  EXPECT_EQ(s.getPosition(3), Vec3{});
  EXPECT_EQ(s.version(), v);
  EXPECT_EQ(s.getPointCount(), 1);
  EXPECT_GE(log.count(LogLevel::Error), 4);
}

TEST(Triangulate, CoversTheAreaOfConvexConcaveAndReversedPolygons) {
  struct Case {
    const char* name;
    std::vector<Vec2> poly;
    // Zero means no hand-worked area: the expected value then comes from the polygon's signed
    // area.
    float area;
  } cases[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
      {"L shape (not x-monotone)", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      {"U shape", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 7},
      {"ground profile", {{-5, -3}, {-5, 0}, {-2, 1}, {0, -1}, {2, 2}, {5, 0}, {5, -3}}, 0},
      {"duplicate points", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
  };
  for (auto& c : cases) {
    // For the ground profile the doubled signed area has magnitude 71, so 35.5 is expected.
    float expect = c.area > 0 ? c.area : std::fabs(signedArea2(c.poly)) * 0.5f;
    auto idx = triangulatePolygon(c.poly);
    EXPECT_EQ(idx.size() % 3, 0u);
    EXPECT_NEAR(triangleArea(c.poly, idx), expect, 1e-3) << c.name;
  }
  // Two points enclose nothing, so the answer is an empty index list.
  EXPECT_TRUE(triangulatePolygon({{0, 0}, {1, 1}}).empty());
}

TEST_F(RenderFixture, SplineShapeFillsAndRetessellatesWhenPointsMove) {
  auto& obj = engine.activeScene().createObject("ground");
  auto& shape = obj.addComponent<SplineShape>();
  auto look = std::make_shared<SplineShapeProfile>();
  look->fill.color = Color::red();
  // With the edge off, the sampled pixels can show nothing but fill or background.
  look->edge.enabled = false;
  shape.profile = look;
  for (Vec2 p : {Vec2{-4, -4}, Vec2{4, -4}, Vec2{4, 0}, Vec2{-4, 0}}) shape.spline.addPoint(p);
  uint64_t v0 = shape.version();
  EXPECT_EQ(shape.outline().size(), 4u);
  Image img = frame();
  EXPECT_EQ(at(img, 100, 70), (Rgba{255, 0, 0, 255}));  // world (0, -2)
  EXPECT_EQ(at(img, 100, 30), (Rgba{0, 0, 0, 255}));    // world (0, 2)
  // Raising the top from y = 0 to y = 3 brings world (0, 2), black a moment ago, inside the shape.
  shape.spline.setPosition(2, {4, 3, 0});
  shape.spline.setPosition(3, {-4, 3, 0});
  img = frame();
  EXPECT_EQ(at(img, 100, 30), (Rgba{255, 0, 0, 255}));
  EXPECT_GT(shape.version(), v0);
  uint64_t v1 = shape.version();
  frame();
  EXPECT_EQ(shape.version(), v1);  // unchanged points: no new tessellation
}

TEST_F(RenderFixture, EdgeStripRunsAlongUpwardFacesOnly) {
  auto& shape = engine.activeScene().createObject("ground").addComponent<SplineShape>();
  auto look = std::make_shared<SplineShapeProfile>();
  look->fill.color = Color::red();
  look->edge.color = look->edge.innerColor = Color::rgb8(0, 255, 0);
  look->edge.width = 1;
  // Half of the one-unit strip lies outside the outline, so on the top face it spans y = -0.5 to
  // 0.5, rows 45 to 55. Row 46 is therefore strip and row 58 is fill.
  look->edge.outside = 0.5f;
  look->edge.outlineWidth = 0;
  shape.profile = look;
  for (Vec2 p : {Vec2{-4, -4}, Vec2{4, -4}, Vec2{4, 0}, Vec2{-4, 0}}) shape.spline.addPoint(p);
  Image img = frame();
  EXPECT_EQ(at(img, 100, 50), (Rgba{0, 255, 0, 255}));  // on the top face (y = 0)
  EXPECT_EQ(at(img, 100, 46), (Rgba{0, 255, 0, 255}));  // half the strip above it
  EXPECT_EQ(at(img, 100, 58), (Rgba{255, 0, 0, 255}));  // below the strip: fill
  // Column 138 is x = 3.8, within half a unit of the side at x = 4, so a strip on that face would
  // colour it green.
  EXPECT_EQ(at(img, 138, 70), (Rgba{255, 0, 0, 255}));  // right side face: no strip
  EXPECT_EQ(at(img, 100, 89), (Rgba{255, 0, 0, 255}));  // bottom face: no strip
}

TEST_F(RenderFixture, LongGroundSplineStaysIntactAndCulls) {
  auto& shape = engine.activeScene().createObject("ground").addComponent<SplineShape>();
  shape.spline.addPoint({-10, -20, 0});
  for (int i = 0; i < 500; ++i) {
    // The count before adding is the index the new point will get.
    int k = shape.spline.getPointCount();
    shape.spline.addPoint({-10 + i * 2.0f, std::sin(i * 0.3f) * 3, 0});
    shape.spline.setTangentMode(k, TangentMode::Continuous);
    shape.spline.setLeftTangent(k, {-1, 0, 0});
    shape.spline.setRightTangent(k, {1, 0, 0});
  }
  shape.spline.addPoint({990, -20, 0});
  const auto& outline = shape.outline();
  EXPECT_GT(outline.size(), 500u * 10);
  float filled = triangleArea(shape.fillVertices(), shape.fillIndices());
  // Missing triangles would lower the sum and overlapping ones raise it; the tolerance of 1 is
  // small against a body roughly 1000 units long and 20 deep.
  EXPECT_NEAR(filled, std::fabs(signedArea2(outline)) * 0.5f, 1.0f);
  frame();
  EXPECT_LT(device.stats().triangles, shape.triangleCount() / 4);  // most of it is off screen
}

}  // namespace
}  // namespace um::test
