// A collider that follows a spline shape: point queries and bodies meet the outline the shape
// has now, after every change of its points.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/SplineShapeCollider2D.h"
#include "platform/render/SplineShape.h"

namespace um::test {
namespace {

class SplineCollider : public PhysicsTest {
 protected:
  // The top of the hill is points 1 to 3 at y = 0; points 0 and 4 are its lower corners at y = -5.
  // The tests move the top by these indices.
  SplineShape& hill() {
    SceneObject& g = scene().createObject("Hill");
    auto& shape = g.addComponent<SplineShape>();
    for (Vec2 p : {Vec2{-10, -5}, Vec2{-10, 0}, Vec2{0, 0}, Vec2{10, 0}, Vec2{10, -5}}) shape.spline.addPoint({p.x, p.y, 0});
    g.addComponent<SplineShapeCollider2D>();
    return shape;
  }
};

TEST_F(SplineCollider, PointQueriesFollowTheOutlineAsItChanges) {
  SplineShape& shape = hill();
  step();
  EXPECT_TRUE(world->overlapPoint({0, -1}));
  EXPECT_FALSE(world->overlapPoint({0, 3}));
  shape.spline.setPosition(2, {0, 6, 0});
  step();
  EXPECT_TRUE(world->overlapPoint({0, 3})) << "the raised point lifts the ground";
  // Without the middle point the top runs straight from (-10, 0) to (10, 0) again, so (0, 3) is
  // back in the open.
  shape.spline.removePointAt(2);
  step();
  EXPECT_FALSE(world->overlapPoint({0, 3}));
  auto& c = *shape.gameObject().getComponent<SplineShapeCollider2D>();
  // The counter goes up when the collider rebuilds from the shape, so three idle steps must leave
  // it alone.
  uint64_t n = c.followCount();
  step(3);
  EXPECT_EQ(c.followCount(), n) << "an unchanged shape is not rebuilt";
}

TEST_F(SplineCollider, ABoxComesToRestOnTheMovedGround) {
  SplineShape& shape = hill();
  shape.spline.setPosition(1, {-10, 4, 0});
  shape.spline.setPosition(2, {0, 4, 0});
  shape.spline.setPosition(3, {10, 4, 0});
  SceneObject& b = box("Box", {0, 8});
  step(150);
  // Half the box's height above the moved top: 4 + 0.5. On the old outline it would rest at 0.5.
  EXPECT_NEAR(b.transform().position().y, 4.5f, 0.05f);
}

}  // namespace
}  // namespace um::test
