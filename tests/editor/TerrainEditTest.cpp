// Terrain edits through the editor scene: inserting at the pointer, sorting, removing with Delete,
// the protected points, and drags (past a neighbour, released elsewhere, cancelled).
#include <gtest/gtest.h>

#include "editor/EditorFixture.h"

namespace um::test {
namespace {

// The base shape: corner, shoulder, start (0, 0), hills at 40, 90, 150, finish 250, shoulder and
// corner at 300.
constexpr int kBaseCount = 9;

class TerrainEdit : public EditorFixture {
 protected:
  void SetUp() override {
    open();
    editor->EditSpace(nullptr);
  }
  // Every marker's count is its entry, and each marker sits on its point.
  void expectMarkersMatchPoints() {
    auto pts = points();
    ASSERT_EQ(shape().markers_list.size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      EXPECT_EQ(marker(static_cast<int>(i)).count, static_cast<int>(i));
      EXPECT_EQ(markerAt(static_cast<int>(i)), pts[i]) << "marker " << i;
    }
  }
  // The terrain line from the shoulder to the right shoulder never turns back on itself.
  void expectLineRunsRight() {
    auto pts = points();
    for (size_t i = 2; i + 1 < pts.size(); ++i) EXPECT_GE(pts[i].x - pts[i - 1].x, ShapeEditor::kMinGap - 1e-4f) << i;
  }
};

struct Insert {
  const char* what;
  Vec2 tap;        // world point under the pointer
  int index;       // where the new point lands
  Vec2 expected;   // and where it ends up
};

class TerrainInsert : public TerrainEdit, public ::testing::WithParamInterface<Insert> {};

TEST_P(TerrainInsert, LandsInOrderInsideTheEditableStretch) {
  const Insert& c = GetParam();
  shape().mousePosition = c.tap;
  shape().AddPoint();
  frame();
  auto pts = points();
  ASSERT_EQ(pts.size(), kBaseCount + 1u);
  EXPECT_EQ(pts[static_cast<size_t>(c.index)], c.expected);
  expectMarkersMatchPoints();
  expectLineRunsRight();
  EXPECT_EQ(spline().getTangentMode(kBaseCount - 2), TangentMode::Continuous) << "the old shoulder is inside now";
  EXPECT_EQ(spline().getTangentMode(kBaseCount), TangentMode::Linear);
  EXPECT_EQ(spline().getTangentMode(kBaseCount - 1), TangentMode::Linear);
}

void PrintTo(const Insert& c, std::ostream* os) { *os << c.what; }

INSTANTIATE_TEST_SUITE_P(
    Taps, TerrainInsert,
    ::testing::Values(Insert{"between two hills", {60, 5}, 4, {60, 5}},
                      Insert{"before the start becomes the start", {-7, 2}, 2, {-7, 2}},
                      Insert{"left of the shoulder is clamped to it", {-100, 1}, 2, {-14, 1}},
                      Insert{"past the finish is clamped before it", {280, 2}, 6, {249, 2}},
                      Insert{"far below the map is raised", {20, -500}, 3, {20, ShapeEditor::kBottomY}}),
    [](const ::testing::TestParamInfo<Insert>& i) { return std::to_string(i.index); });

TEST_F(TerrainEdit, ATapOnTheMapInsertsOnlyWithTheToolOn) {
  click({60, 8});
  EXPECT_EQ(points().size(), kBaseCount + 1u);
  editor->EditSpace(nullptr);
  click({70, 8});
  EXPECT_EQ(points().size(), kBaseCount + 1u);
}

TEST_F(TerrainEdit, InsertBeforeTheStartMovesTheFlagAndFreesTheOldStart) {
  shape().mousePosition = {-7, 2};
  shape().AddPoint();
  frame();
  EXPECT_EQ(shape().start_flag->transform().position().xy(), (Vec2{-7, 3.5f}));
  EXPECT_FALSE(shape().isProtected(3));
  moveTo({0, 0});
  key(Key::Delete);
  EXPECT_EQ(points().size(), static_cast<size_t>(kBaseCount));
  EXPECT_EQ(points()[2], (Vec2{-7, 2}));
}

TEST_F(TerrainEdit, DeleteRemovesTheFreePointUnderThePointer) {
  moveTo({90, -1});
  key(Key::Delete);
  auto pts = points();
  ASSERT_EQ(pts.size(), kBaseCount - 1u);
  EXPECT_EQ(pts[4], (Vec2{150, 4}));
  expectMarkersMatchPoints();
  // The next point under the pointer goes too, each time the one there.
  moveTo({40, 3});
  key(Key::Delete);
  EXPECT_EQ(points().size(), kBaseCount - 2u);
  EXPECT_EQ(points()[3], (Vec2{150, 4}));
}

TEST_F(TerrainEdit, TheFirstThreeAndLastThreePointsStay) {
  const auto before = points();
  for (int i : {0, 1, 2, kBaseCount - 3, kBaseCount - 2, kBaseCount - 1}) {
    shape().DeleteMarker(i);
    frame();
    EXPECT_EQ(points().size(), before.size()) << "point " << i;
  }
  // Down to the six points a level needs, nothing more goes.
  for (int i = 0; i < 10; ++i) shape().DeleteMarker(3);
  frame();
  EXPECT_EQ(points().size(), 6u);
  expectMarkersMatchPoints();
}

TEST_F(TerrainEdit, AMarkerDraggedPastItsNeighbourStopsShortOfIt) {
  drag({40, 3}, {130, 6});
  release({130, 6});
  auto pts = points();
  EXPECT_FLOAT_EQ(pts[3].x, 90 - ShapeEditor::kMinGap);
  EXPECT_NEAR(pts[3].y, 6, 1e-3);
  EXPECT_EQ(pts[4], (Vec2{90, -1}));
  expectLineRunsRight();
  drag({89, 6}, {-60, 2});
  release({-60, 2});
  EXPECT_FLOAT_EQ(points()[3].x, 0 + ShapeEditor::kMinGap);
  expectLineRunsRight();
}

TEST_F(TerrainEdit, ADragEndsOnAReleaseAwayFromTheMarker) {
  drag({40, 3}, {50, 10});
  ASSERT_TRUE(marker(3).isDragging);
  // Released over empty sky far from the marker, which could not follow past y = kTopY.
  release({60, 80});
  EXPECT_FALSE(marker(3).isDragging);
  Vec2 at = markerAt(3);
  moveTo({70, 12});
  frame(3);
  EXPECT_EQ(markerAt(3), at);
}

TEST_F(TerrainEdit, EscapePutsADraggedMarkerBack) {
  drag({90, -1}, {100, 9});
  key(Key::Escape);
  EXPECT_FALSE(marker(4).isDragging);
  moveTo({110, 9});
  release({110, 9});
  EXPECT_EQ(points()[4], (Vec2{90, -1}));
}

TEST_F(TerrainEdit, ShouldersFollowTheStartAndTheFinish) {
  drag({0, 0}, {0, 5});
  release({0, 5});
  drag({250, 0}, {250, 7});
  release({250, 7});
  // Pointer positions go through screen pixels, hence the small tolerance.
  auto pts = points();
  EXPECT_EQ(pts[1].x, -15);
  EXPECT_NEAR(pts[1].y, 5, 1e-3);
  EXPECT_NEAR(pts[kBaseCount - 2].y, 7, 1e-3);
  EXPECT_EQ(pts[kBaseCount - 2].x, 300);
  EXPECT_NEAR(shape().finish_flag->transform().position().y, 8, 1e-3);
  // The corners and the left shoulder do not move with a drag.
  drag({-15, 5}, {-10, 9});
  release({-10, 9});
  EXPECT_EQ(points()[1], pts[1]);
  EXPECT_EQ(points()[0], (Vec2{-20, -12}));
}

}  // namespace
}  // namespace um::test
