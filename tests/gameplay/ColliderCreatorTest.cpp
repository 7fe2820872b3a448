// The ground's collider: the outline walk over triangle meshes, and Terrain2D marking the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/levels/GroundMesh.h"
#include "gameplay/ColliderCreator.h"
#include "gameplay/MeshFilter.h"
#include "gameplay/Terrain2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"

namespace um::test {
namespace {

const std::vector<Vec2> kQuad = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(ColliderCreator, OneQuadGivesOnePathOfFourPoints) {
  auto paths = ColliderCreator::outlinePaths(kQuad, {0, 1, 2, 0, 2, 3});
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0], (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(ColliderCreator, TwoSeparateQuadsGiveTwoPaths) {
  std::vector<Vec2> v = kQuad;
  for (Vec2 p : kQuad) v.push_back(p + Vec2{3, 0});
  auto paths = ColliderCreator::outlinePaths(v, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].size(), 4u);
  EXPECT_EQ(paths[1], (std::vector<Vec2>{{3, 0}, {4, 0}, {4, 1}, {3, 1}}));
}

TEST(ColliderCreator, SharedEdgesNeverLieOnAPath) {
  // A strip of three quads (eight vertices): the three inner edges are shared.
  GroundMesh m = buildGroundMesh({{{0, 0}, {1, 0.5f}, {2, 0}, {3, 1}}}, -2);
  auto paths = ColliderCreator::outlinePaths(m.vertices, m.indices);
  ASSERT_EQ(paths.size(), 1u);
  ASSERT_EQ(paths[0].size(), 8u);  // every vertex once: the outline only
  const auto& p = paths[0];
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    // An inner edge joins a top point and the bottom point below another x, or two points of one
    // column (the diagonals and verticals inside the strip).
    bool vertical = a.x == b.x;
    bool column = vertical && a.x != 0 && a.x != 3;
    EXPECT_FALSE(column) << "inner edge " << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    EXPECT_TRUE(vertical || a.y == b.y || (a.y > -2 && b.y > -2)) << "diagonal inside the strip";
  }
}

TEST(ColliderCreator, GroundPiecesWalkOneAfterAnother) {
  GroundMesh m = buildGroundMesh({{{0, 0}, {5, 1}, {10, 0}}, {{14, 0}, {20, 2}}}, -10);
  auto paths = ColliderCreator::outlinePaths(m.vertices, m.indices);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].size(), 6u);
  EXPECT_EQ(paths[1].size(), 4u);
  EXPECT_EQ(paths[1].front(), (Vec2{14, 0}));
}

TEST(ColliderCreator, ABrokenMeshLogsAndKeepsWhatClosed) {
  Log::Capture log;
  EXPECT_TRUE(ColliderCreator::outlinePaths(kQuad, {0, 1, 9}).empty());
  EXPECT_TRUE(log.contains(LogLevel::Error, "out of range"));
  EXPECT_TRUE(ColliderCreator::outlinePaths({}, {}).empty());
  // An open fan (no closing edge back to vertex 0's outline) stops with an error, no hang.
  log.clear();
  EXPECT_TRUE(ColliderCreator::outlinePaths(kQuad, {0, 1, 2, 0, 2, 1}).empty());
}

TEST(Terrain2D, MarksTheGroundMeshAsConcreteOnLayer12WithItsMaterial) {
  Engine engine;
  PhysicsWorld::of(engine);
  auto mat = PhysicsMaterial2D::make(0.9f);
  SceneObject* body = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    SceneObject& ground = s.createObject("Ground");
    ground.addComponent<Terrain2D>()._mat = mat;
    ground.addComponent<MeshFilter>();  // the first mesh: not the ground
    body = &s.createObject("Body", &ground);
    auto& mf = body->addComponent<MeshFilter>();
    GroundMesh m = buildGroundMesh({{{0, 0}, {4, 1}, {8, 0}}}, -5);
    mf.vertices = m.vertices;
    mf.indices = m.indices;
  });
  engine.frame(1.0f / 60);
  engine.frame(1.0f / 60);
  EXPECT_EQ(body->tag, "Concrete");
  EXPECT_EQ(body->layer, 12);
  auto* poly = body->getComponent<PolygonCollider2D>();
  ASSERT_NE(poly, nullptr);
  EXPECT_EQ(poly->pathCount(), 1);
  EXPECT_EQ(poly->getPath(0).size(), 6u);
  EXPECT_EQ(poly->sharedMaterial(), mat);
  EXPECT_EQ(body->parent()->getComponent<PolygonCollider2D>(), nullptr);
}

}  // namespace
}  // namespace um::test
