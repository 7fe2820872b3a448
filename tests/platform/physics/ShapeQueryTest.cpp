/*
 * Checks the shapes that colliders give to Box2D and the answers that point, circle and ray
 * queries return about them. The first tests call the polygon helpers directly; the others build
 * colliders in the fixture's scene and ask the collider itself or the world. Queries do not need a
 * step first: they must reflect the present transforms, paths, layers and enabled states. Steps
 * are run where bodies have to fall and come to rest on a shape.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Polygon2D.h"

namespace um::test {
namespace {

// Wound counter-clockwise, with its one reflex corner at (1, 1) and an area of 3 * 1 + 1 * 2 = 5.
const std::vector<Vec2> kL = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // concave, 6 points

TEST(Polygon2DTest, DecomposeGivesConvexPiecesCoveringTheArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> path;
  };
  std::vector<Vec2> comb;  // 20-point comb: many reflex corners
  for (int i = 0; i < 5; ++i) {
    comb.push_back({i * 2.0f, 0});
  }
  comb = {{0, 0}, {10, 0}, {10, 3}, {9, 3}, {9, 1}, {7, 1}, {7, 3}, {6, 3}, {6, 1}, {4, 1},
          {4, 3}, {3, 3}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
  std::vector<Vec2> circle;
  // A point every 15 degrees, counter-clockwise.
  for (int i = 0; i < 24; ++i) circle.push_back({std::cos(i * kPi / 12), std::sin(i * kPi / 12)});
  std::vector<Vec2> clockwiseL(kL.rbegin(), kL.rend());
  for (const Case& c : {Case{"L", kL}, Case{"clockwise L", clockwiseL}, Case{"comb", comb}, Case{"circle", circle}}) {
    // Eight is Box2D's usual limit for the corners of one polygon.
    auto pieces = polygon2d::decompose(c.path, 8);
    float area = 0;
    for (auto& p : pieces) {
      EXPECT_LE(p.size(), 8u) << c.name;
      EXPECT_TRUE(polygon2d::isConvex(p)) << c.name;
      // The signed areas are added as they are, so a piece wound clockwise would lower the sum. A
      // gap would lower it too and an overlap raise it, which is why the total is compared with
      // the whole outline.
      area += polygon2d::signedArea(p);
    }
    EXPECT_NEAR(area, std::fabs(polygon2d::signedArea(c.path)), 1e-3f) << c.name;
  }
  // Each cut between two corners adds two to the total, so k pieces have 24 + 2(k - 1) corners and
  // room for 8k. Three pieces would need 28 with room for 24; four need 30 with room for 32, so
  // four is the least possible.
  EXPECT_EQ(polygon2d::decompose(circle, 8).size(), 4u) << "24 points merge into few pieces";
}

TEST(Polygon2DTest, CleanDropsRepeatsAndStraightPoints) {
  // The second point repeats the first, (1, 0) lies on a straight side, and the last point is
  // within 0.01 of the first across the closing edge. Seven points become the four corners of a
  // square.
  auto p = polygon2d::clean({{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0.0001f}}, 0.01f);
  EXPECT_EQ(p.size(), 4u);
}

TEST_F(PhysicsTest, ConcavePolygonOnADynamicBodyKeepsItsShape) {
  ground();
  SceneObject& o = scene().createObject("L");
  o.transform().setPosition({0, 1});
  o.addComponent<Rigidbody2D>();
  auto& poly = o.addComponent<PolygonCollider2D>();
  poly.setPath(0, kL);
  step(100);
  // One cut at the reflex corner is enough to split the L into two convex pieces.
  EXPECT_EQ(poly.box2dFixtures().size(), 2u);
  // Rests on its long side; the notch of the L is empty.
  EXPECT_NEAR(o.transform().position().y, 0, 0.03f);
  // The test points are given in the L's own space and go through its transform, because the body
  // has moved since it was placed.
  EXPECT_TRUE(poly.overlapPoint(o.transform().transformPoint({0.5f, 2.5f, 0}).xy()));
  EXPECT_FALSE(poly.overlapPoint(o.transform().transformPoint({2, 2, 0}).xy())) << "not the convex hull";
  EXPECT_EQ(world->overlapPoint(o.transform().transformPoint({2, 2, 0}).xy()), nullptr);
}

TEST_F(PhysicsTest, StaticPolygonPathsAreSolidLoopsWithHoles) {
  // Ground of two separate outlines, as a level's terrain mesh gives them, one wound clockwise.
  SceneObject& g = scene().createObject("Terrain");
  auto& poly = g.addComponent<PolygonCollider2D>();
  // The second outline is the clockwise one. The two leave a gap from x = 10 to 20, which the
  // queries at x = 15 probe.
  poly.setPaths({{{-10, -1}, {10, -1}, {10, 0}, {-10, 0}}, {{20, 0}, {20, 1}, {30, 1}, {30, 0}}});
  step();
  EXPECT_EQ(poly.box2dFixtures().size(), 2u);
  // A static polygon becomes one chain for each path instead of convex pieces.
  EXPECT_EQ(poly.box2dFixtures()[0]->GetType(), b2Shape::e_chain);
  SceneObject& a = box("A", {0, 2});
  SceneObject& b = box("B", {25, 3});
  step(100);
  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(b.transform().position().y, 1.5f, 0.03f) << "a clockwise path is solid too";
  // A Box2D chain is only a line and reports no point as inside, so this answer has to come from
  // the outline.
  EXPECT_EQ(world->overlapPoint({0, -0.5f}), &poly) << "the inside of a loop counts";
  EXPECT_EQ(world->overlapPoint({15, -0.5f}), nullptr);
  EXPECT_EQ(world->overlapCircle({15, -0.5f}, 0.2f), nullptr);
  // The nearest edges are 0.5 away, beyond the circle's radius of 0.2. It is found only because it
  // lies wholly inside the loop.
  EXPECT_EQ(world->overlapCircle({0, -0.5f}, 0.2f), &poly);
}

TEST_F(PhysicsTest, BadPolygonPathsAreSkippedWithAWarning) {
  Log::Capture cap;
  SceneObject& g = scene().createObject("Bad");
  auto& poly = g.addComponent<PolygonCollider2D>();
  // The first path lies on one line, the second is a single repeated point, and only the triangle
  // encloses an area. That leaves one fixture.
  poly.setPaths({{{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 0}}, {{5, 5}, {6, 5}, {6, 6}}});
  // There are three paths, so index 7 is refused with an error and the paths already set stay in
  // place.
  poly.setPath(7, {});
  step();
  EXPECT_EQ(poly.box2dFixtures().size(), 1u);
  EXPECT_TRUE(cap.contains(LogLevel::Warning, "no area"));
  EXPECT_TRUE(cap.contains(LogLevel::Error, "cannot set path 7"));
}

TEST_F(PhysicsTest, CapsuleAndEdgeColliders) {
  SceneObject& line = scene().createObject("Bridge");
  line.addComponent<EdgeCollider2D>().setPoints({{-5, 0}, {0, -1}, {5, 0}});
  SceneObject& z = scene().createObject("Zombie");
  z.transform().setPosition({-4, 3});
  z.addComponent<Rigidbody2D>();
  auto& cap = z.addComponent<CapsuleCollider2D>(Vec2{0.5f, 2});
  Bounds2D bb = cap.bounds();
  EXPECT_EQ(cap.box2dFixtures().size(), 1u) << "one convex piece";
  EXPECT_NEAR(bb.size().y, 2.0f, 0.05f);
  EXPECT_NEAR(bb.size().x, 0.5f, 0.05f);
  EXPECT_TRUE(cap.overlapPoint({-4, 3.95f})) << "the round end";
  // The round end has its centre at (-4, 3.75) and radius 0.25. This point is 0.24 away on both
  // axes, about 0.34 in all, so it is outside the capsule but inside its bounds.
  EXPECT_FALSE(cap.overlapPoint({-3.76f, 3.99f})) << "no square corner";
  step(150);
  // The lowest point of the edge is y = -1, so a body that slipped through would be far below this
  // after 150 steps.
  EXPECT_GT(z.transform().position().y, -1.1f) << "the edge holds it";
  EXPECT_LT(z.transform().position().y, 1.0f);
  // The edge is two-sided: something below cannot pass upwards either.
  SceneObject& up = box("Up", {3, -3}, {0.3f, 0.3f});
  up.getComponent<Rigidbody2D>()->setGravityScale(-1);
  step(100);
  // At x = 3 the edge is at -1 + 3 * 0.2 = -0.4. A box held beneath it stays under -0.3, while one
  // that got through would keep rising.
  EXPECT_LT(up.transform().position().y, -0.3f);
}

TEST_F(PhysicsTest, ScaledObjectScalesItsColliders) {
  SceneObject& o = scene().createObject("Big");
  o.transform().setLocalScale({2, 3, 1});
  auto& bc = o.addComponent<BoxCollider2D>(Vec2{1, 1});
  auto& cc = o.addComponent<CircleCollider2D>(0.5f);
  cc.setOffset({2, 0});
  step();
  // Box2D keeps a skin of 0.01 around polygons.
  EXPECT_NEAR(bc.bounds().size().x, 2, 0.03f);
  // The skin lies on both sides and adds 0.02 to a size, which the tolerance of 0.03 allows for.
  EXPECT_NEAR(bc.bounds().size().y, 3, 0.03f);
  EXPECT_NEAR(cc.bounds().center().x, 4, 1e-3f);
  // A circle can't be stretched, so its radius takes the larger scale: 0.5 * 3 = 1.5, a width of
  // 3. The offset scales by axis, 2 * 2 = 4.
  EXPECT_NEAR(cc.bounds().size().x, 3, 1e-3f);
}

TEST_F(PhysicsTest, OverlapPointPicksTheLowestZAndHonoursMasksAndTriggers) {
  SceneObject& back = scene().createObject("Back");
  back.transform().setPosition({0, 0, 5});
  back.addComponent<BoxCollider2D>(Vec2{4, 4});
  SceneObject& front = scene().createObject("Front");
  front.transform().setPosition({0.5f, 0, -1});
  front.layer = 3;
  front.addComponent<CircleCollider2D>(1.0f);
  SceneObject& zone = scene().createObject("Zone");
  zone.transform().setPosition({0, 0, -2});
  zone.addComponent<BoxCollider2D>(Vec2{1, 1}).setIsTrigger(true);
  // The layer is set after the collider was added, and the masked queries below must still see it.
  zone.layer = 4;
  // The point lies in all three colliders, on the very edge of the zone (0 + 0.5). Depth decides:
  // zone at z = -2, front at -1, back at 5. Each query below takes away the winner in some way and
  // expects the next one.
  EXPECT_EQ(&world->overlapPoint({0.5f, 0})->gameObject(), &zone);
  EXPECT_EQ(&world->overlapPoint({0.5f, 0}, ~layerBit(4))->gameObject(), &front);
  EXPECT_EQ(&world->overlapPoint({0.5f, 0}, layerBit(0))->gameObject(), &back);
  EXPECT_EQ(&world->overlapPoint({-1.5f, 1.5f})->gameObject(), &back);
  EXPECT_EQ(world->overlapPoint({3, 3}), nullptr);
  EXPECT_EQ(world->overlapPointAll({0.5f, 0}).size(), 3u);
  world->queriesHitTriggers = false;
  EXPECT_EQ(&world->overlapPoint({0.5f, 0})->gameObject(), &front);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitWithNormalAndDistance) {
  SceneObject& wall = scene().createObject("Wall");
  wall.transform().setPosition({5, 0});
  wall.addComponent<BoxCollider2D>(Vec2{1, 4});
  SceneObject& far = scene().createObject("Far");
  far.transform().setPosition({10, 0});
  far.layer = 2;
  far.addComponent<BoxCollider2D>(Vec2{1, 4});
  RaycastHit2D hit = Physics2D::raycast(engine, {0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &wall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  EXPECT_EQ(&world->raycast({0, 0}, {1, 0}, 100, layerBit(2)).collider->gameObject(), &far);
  // The wall's near face is at 5 - 0.5 = 4.5, out of reach for a ray of length 4.
  EXPECT_FALSE(world->raycast({0, 0}, {1, 0}, 4.0f)) << "too short";
  EXPECT_FALSE(world->raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(world->raycast({0, 0}, {0, 0})) << "no direction, no hit";
  auto all = world->raycastAll({0, 0}, {1, 0});
  ASSERT_EQ(all.size(), 2u);
  // Hits come sorted by distance: 4.5 for the wall, then 9.5 for the far box.
  EXPECT_LT(all[0].distance, all[1].distance);
  // Box2D's polygon cast reports nothing for a ray that starts inside the shape, so this hit needs
  // an inside test of its own.
  RaycastHit2D inside = world->raycast({5, 0}, {1, 0});
  EXPECT_EQ(&inside.collider->gameObject(), &wall);
  EXPECT_EQ(inside.distance, 0.0f) << "a ray starting inside hits at once";
}

// A query right after another sees whatever changed in between, with no step: each case changes
// one thing about a collider that the first query saw at the origin, or did not.
TEST_F(PhysicsTest, AQuerySeesWhatChangedSinceTheLastOne) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&, PolygonCollider2D&)> change;
    bool hitAfter;
  };
  const std::vector<Case> cases = {
      {"moved away", [](SceneObject& o, PolygonCollider2D&) { o.transform().setPosition({20, 0}); }, false},
      {"parent moved", [](SceneObject& o, PolygonCollider2D&) { o.parent()->transform().setPosition({0, 20}); }, false},
      {"path moved", [](SceneObject&, PolygonCollider2D& p) { p.setPath(0, {{5, 5}, {6, 5}, {6, 6}, {5, 6}}); }, false},
      {"disabled", [](SceneObject&, PolygonCollider2D& p) { p.setEnabled(false); }, false},
      {"grown over it", [](SceneObject&, PolygonCollider2D& p) { p.setPath(0, {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}); }, true},
  };
  for (const Case& c : cases) {
    SceneObject& holder = scene().createObject(std::string("holder ") + c.name);
    SceneObject& o = scene().createObject(c.name, &holder);
    auto& poly = o.addComponent<PolygonCollider2D>();  // static: a solid loop
    // The expected result also picks the starting outline. A case that ends in a hit starts with a
    // square from 1 to 2, away from the origin, and the others with one from -1 to 1, so every
    // case has to flip the answer.
    bool grows = c.hitAfter;
    poly.setPath(0, grows ? std::vector<Vec2>{{1, 1}, {2, 1}, {2, 2}, {1, 2}} : std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    EXPECT_EQ(world->overlapPoint({0, 0}) == &poly, !grows) << c.name << ", before";
    // The ray runs down from y = 4 to 0.5. It meets the small square's top at y = 1 after 3 units,
    // and the grown one's at y = 3 after 1.
    EXPECT_EQ(world->raycast({0, 4}, {0, -1}, 3.5f).collider == &poly, !grows) << c.name << ", before";
    c.change(o, poly);
    EXPECT_EQ(world->overlapPoint({0, 0}) == &poly, c.hitAfter) << c.name;
    EXPECT_EQ(world->raycast({0, 4}, {0, -1}, 3.5f).collider == &poly, c.hitAfter) << c.name;
    // The child goes with its holder. Left alive, a collider at the origin could answer the next
    // case's queries.
    scene().destroy(holder);
    step();
  }
}

TEST_F(PhysicsTest, OverlapCircleFindsTouchingColliders) {
  box("A", {0, 0}, {1, 1}, BodyType::Static);
  box("B", {3, 0}, {1, 1}, BodyType::Static).layer = 7;
  // The boxes end at x = 0.5 and begin at 2.5, each 1.0 from the circle's centre. A radius of 1.1
  // reaches both and 0.9 neither.
  EXPECT_EQ(world->overlapCircleAll({1.5f, 0}, 1.1f).size(), 2u);
  EXPECT_EQ(world->overlapCircleAll({1.5f, 0}, 0.9f).size(), 0u);
  EXPECT_EQ(world->overlapCircle({1.5f, 0}, 1.1f, layerBit(7))->gameObject().name, "B");
}

TEST_F(PhysicsTest, DebugLinesShowCollidersAndJoints) {
  ground();
  box("Box", {0, 2});
  SceneObject& zone = scene().createObject("Zone");
  zone.addComponent<CircleCollider2D>(1.0f).setIsTrigger(true);
  auto lines = world->debugLines();
  int closed = 0;
  bool yellow = false;
  for (auto& l : lines) {
    closed += l.closed;
    // The bounds are loose, so the exact shade may change as long as it stays yellow.
    yellow |= l.color.r > 0.9f && l.color.g > 0.8f && l.color.b < 0.5f;
  }
  // One closed outline for each collider: the ground, the box and the zone's circle.
  EXPECT_EQ(closed, 3);
  EXPECT_TRUE(yellow) << "triggers have their own colour";
  // The ground is 40 wide and centred on x = 0, so its corners at x = 20 and -20 tell its outline
  // from the others.
  bool groundBox = false;
  for (auto& l : lines)
    if (l.closed && l.points.size() == 4 && std::fabs(l.points[0].x) > 19) groundBox = true;
  EXPECT_TRUE(groundBox) << "world-space points";
}

}  // namespace
}  // namespace um::test
