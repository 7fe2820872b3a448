// Props and bridges in the editor scene: placing from the tool bar, picking up and moving, the
// eraser (also in the middle of a drag), and a bridge's deck in whole planks.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenes/EditorTemplates.h"
#include "editor/BridgeEditor.h"
#include "editor/EditorFixture.h"
#include "editor/PropsDrop.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um::test {
namespace {

constexpr int kCrate = static_cast<int>(EditorProp::Crate);
constexpr int kBricks = static_cast<int>(EditorProp::Bricks);
constexpr int kBridge = static_cast<int>(EditorProp::Bridge);

class Props : public EditorFixture {
 protected:
  // Tab 1 hides the terrain markers, so presses in these tests meet props or ground and not a
  // marker.
  void SetUp() override {
    open();
    editor->OpenTabs(1);
  }
  // A prop made from the tool bar, carried to `at` and set down there.
  SceneObject& place(int number, Vec2 at) {
    // The pointer starts six units to the left, so the prop is really carried to its place. The
    // click at the end sets isCreate; a movable prop may fall from there as soon as further frames
    // run.
    moveTo({at.x - 6, at.y});
    SceneObject* o = editor->CreateProps(number);
    EXPECT_TRUE(o);
    frame();
    moveTo(at);
    click(at);
    return *o;
  }
  PropsDrop& drop(SceneObject& o) { return *o.getComponent<PropsDrop>(); }
};

TEST_F(Props, ANewPropFollowsThePointerInFrontAndDropsWhereItIsLetGo) {
  moveTo({20, 9});
  SceneObject* crate = editor->CreateProps(kCrate);
  ASSERT_TRUE(crate);
  frame();
  EXPECT_FALSE(drop(*crate).isCreate);
  // While carried the prop is drawn at order 11, and it goes back to 0 once it is set down.
  EXPECT_EQ(crate->getComponent<SpriteRenderer>()->sortingOrder, 11);
  moveTo({30, 10});
  frame();
  EXPECT_NEAR(crate->transform().position().x, 30, 1e-3);
  click({30, 10});
  EXPECT_TRUE(drop(*crate).isCreate);
  EXPECT_EQ(crate->getComponent<SpriteRenderer>()->sortingOrder, 0);
  EXPECT_EQ(points().size(), 9u) << "setting a prop down adds no terrain point";
  // Measured after the click, so the later comparison covers only the fall. The 30 frames below
  // are half a second of game time.
  float y = crate->transform().position().y;
  moveTo({60, 10});
  frame(30);
  EXPECT_NEAR(crate->transform().position().x, 30, 0.1) << "a placed prop no longer follows";
  EXPECT_LT(crate->transform().position().y, y - 1) << "it falls";
}

TEST_F(Props, AMovablePropLetGoInsideTheGroundComesUpOnIt) {
  // The point lies below the surface. One second of frames then gives the crate time to come up
  // and settle.
  SceneObject& crate = place(kCrate, {60, -4});
  frame(60);
  Vec2 at = crate.transform().position().xy();
  EXPECT_NEAR(at.x, 60, 0.5);
  EXPECT_GT(at.y, 0.5f) << "resting on the surface, not buried under it";
  EXPECT_LT(at.y, 4.0f);
}

TEST_F(Props, AStaticPropMovesWithThePointerFromWhereItWasGrabbed) {
  SceneObject& bricks = place(kBricks, {60, 8});
  Vec2 at = bricks.transform().position().xy();
  // The grab is off centre by (1, 0.5) and the pointer travels (10, 2). The prop must move by that
  // travel; snapping its centre to the pointer would give (11, 2.5) instead.
  drag(at + Vec2{1, 0.5f}, at + Vec2{11, 2.5f});
  release(at + Vec2{11, 2.5f});
  Vec2 moved = bricks.transform().position().xy();
  EXPECT_NEAR(moved.x, at.x + 10, 1e-2);
  EXPECT_NEAR(moved.y, at.y + 2, 1e-2);
  EXPECT_FALSE(drop(bricks).isDragging);
}

TEST_F(Props, TheEraserRemovesAPressedPropButNotTheTerrain) {
  SceneObject& bricks = place(kBricks, {60, 8});
  place(kBricks, {80, 8});
  // Switches the eraser on, with no icon passed to tint.
  editor->ClearObj(nullptr);
  // A press on bare ground: neither the props nor the nine terrain points may change.
  click({50, -3});
  EXPECT_EQ(editor->props_list.size(), 2u);
  EXPECT_EQ(points().size(), 9u);
  click(bricks.transform().position().xy());
  EXPECT_EQ(editor->props_list.size(), 1u);
  // Saving shows that the erased prop has left the document too, not just the scene.
  ASSERT_TRUE(saveLoad().SaveIntoJson(0));
  EXPECT_EQ(saveLoad()._PotionData.props.size(), 1u);
}

TEST_F(Props, ErasingDuringADragLeavesNothingHanging) {
  SceneObject& bricks = place(kBricks, {60, 8});
  // The Ref turns false once the object is destroyed. The plain reference must not be used after
  // the erase below.
  Ref<SceneObject> held = &bricks;
  // drag() leaves the button down, so the prop is still held when everything is erased. The move
  // and release that follow then have no target.
  drag({60, 8}, {64, 9}, 3);
  ASSERT_TRUE(drop(bricks).isDragging);
  editor->DeleteAllEnemies();
  moveTo({70, 9});
  release({70, 9});
  EXPECT_FALSE(held);
  EXPECT_TRUE(editor->props_list.empty());
  editor->DeleteAllEnemies();  // an empty list stays empty
  EXPECT_TRUE(editor->props_list.empty());
}

TEST_F(Props, DeleteOverAPropRemovesItAndEscapeCancelsAPlacement) {
  SceneObject& bricks = place(kBricks, {60, 8});
  moveTo(bricks.transform().position().xy());
  // Delete acts on the prop under the pointer, which is why the pointer is moved there first.
  key(Key::Delete);
  EXPECT_TRUE(editor->props_list.empty());
  moveTo({40, 9});
  editor->CreateProps(kCrate);
  frame();
  // The crate has not been set down yet, so cancelling must also take it out of the list.
  key(Key::Escape);
  EXPECT_TRUE(editor->props_list.empty());
}

TEST_F(Props, DeletingAnObjectOutsideTheListLeavesIt) {
  // Made directly in the scene, so it never enters props_list. The frame after the call gives a
  // late removal the chance to show.
  SceneObject& stray = engine.activeScene().createObject("Stray");
  editor->DeleteProps(&stray);
  frame();
  EXPECT_TRUE(engine.activeScene().findByName("Stray"));
}

// Expected sizes for one marker distance. With n planks the rows fit a deck of 3.7 * (n - 2), ends
// at half the deck plus 2.1, and a collider of the deck plus 8.8. Ten planks give 29.6, 16.9 and
// 38.4.
struct Span {
  float distance;
  int planks;
  float endX, deckWidth, colliderWidth;
};

class BridgePlanks : public Props, public ::testing::WithParamInterface<Span> {};

TEST_P(BridgePlanks, TheDeckGrowsInWholePlanks) {
  const Span& c = GetParam();
  EXPECT_EQ(BridgeEditor::plankCount(c.distance), c.planks);
  SceneObject& bridge = place(kBridge, {60, 12});
  auto& be = *bridge.getComponent<BridgeEditor>();
  // The markers sit level and symmetric about the bridge's origin, so their distance is exactly
  // c.distance and the two end sections mirror each other.
  be.markers[0]->transform().setLocalPosition({-c.distance / 2, 0, -1});
  be.markers[1]->transform().setLocalPosition({c.distance / 2, 0, -1});
  frame();
  EXPECT_NEAR(be.section[0]->transform().localPosition().x, -c.endX, 1e-4);
  EXPECT_NEAR(be.section[2]->transform().localPosition().x, c.endX, 1e-4);
  EXPECT_NEAR(be.sprite_bridge->size.x, c.deckWidth, 1e-4);
  EXPECT_NEAR(be.box2d->size().x, c.colliderWidth, 1e-4);
  EXPECT_NEAR(be.box2d->size().y, 0.93f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BridgePlanks,
                         ::testing::Values(Span{5, 3, 3.95f, 3.7f, 12.5f}, Span{40, 10, 16.9f, 29.6f, 38.4f},
                                           Span{14.8f, 4, 5.8f, 7.4f, 16.2f}, Span{74, 20, 35.4f, 66.6f, 75.4f},
                                           Span{300, 20, 35.4f, 66.6f, 75.4f}, Span{0, 3, 3.95f, 3.7f, 12.5f}));

TEST_F(Props, ABridgeTurnsWithTheLineBetweenItsMarkers) {
  SceneObject& bridge = place(kBridge, {60, 12});
  auto& be = *bridge.getComponent<BridgeEditor>();
  // A line from (0, 0) to (10, 10) rises at 45 degrees and has its middle at (5, 5).
  be.markers[0]->transform().setLocalPosition({0, 0, -1});
  be.markers[1]->transform().setLocalPosition({10, 10, -1});
  frame();
  EXPECT_NEAR(be.bridge->transform().localRotation(), 45, 1e-3);
  EXPECT_EQ(be.bridge->transform().localPosition().xy(), (Vec2{5, 5}));
  // Its end markers are dragged like terrain markers, and never deleted.
  Vec2 end = be.markers[1]->transform().position().xy();
  // Only the inner bridge object is turned, not the markers' parent, so 4 units in the world are 4
  // local units: 10 becomes 14.
  drag(end, end + Vec2{4, 0});
  release(end + Vec2{4, 0});
  EXPECT_NEAR(be.markers[1]->transform().localPosition().x, 14, 1e-2);
  // The pointer still rests on the end marker after the release, so Delete is aimed at it.
  key(Key::Delete);
  EXPECT_TRUE(be.markers[1]);
}

}  // namespace
}  // namespace um::test
