/*
 * Checks what decides whether two colliders act on each other: the layer matrix, the list of
 * ignored pairs, and the mask and reach of a point effector. The tests drop a box on something and
 * tell from its height whether it was stopped, or count the enter and exit lines that record()
 * puts in the log. Rules are set before the first step in some tests and during a touch in others,
 * since a change must also reach contacts that already exist. The effector tests switch gravity
 * off, so that a body's velocity shows the push alone.
 */
#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PointEffector2D.h"

namespace um::test {
namespace {

// One row of the layer test: the matrix entry to set for two layers and the outcome expected from
// it.
struct LayerCase {
  int boxLayer;
  int groundLayer;
  bool collide;  // the matrix entry for the pair
  bool rests;    // the box comes to rest on the ground
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, MatrixDecidesWhetherTwoLayersMeet) {
  const LayerCase& c = GetParam();
  // The matrix is set before either object exists, and both layers are assigned before the first
  // step, so the colliders start out under the rule.
  world->setLayerCollision(c.boxLayer, c.groundLayer, c.collide);
  SceneObject& g = ground();
  g.layer = c.groundLayer;
  record(g);
  SceneObject& b = box("Box", {0, 2});
  b.layer = c.boxLayer;
  step(60);
  // After 60 steps, or 1.2 s, an unstopped box has fallen about 7 units from y = 2 and is far
  // below 0, while a stopped one rests at 0.5. The sign of y is enough to tell them apart.
  EXPECT_EQ(b.transform().position().y > 0, c.rests);
  EXPECT_EQ(log->count("Ground enter Box"), c.rests ? 1 : 0);
}

// The rows cover a layer with itself, both allowed and refused, a pair of different layers both
// ways, and 15, the highest layer.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMatrixTest,
                         ::testing::Values(LayerCase{0, 0, true, true}, LayerCase{11, 12, true, true},
                                           LayerCase{11, 12, false, false}, LayerCase{8, 8, false, false},
                                           LayerCase{15, 0, false, false}));

TEST_F(PhysicsTest, MatrixIsSymmetricAndOtherPairsStay) {
  // Set as (11, 8) and read back as (8, 11), so the entry must hold in either order.
  Physics2D::ignoreLayerCollision(engine, 11, 8);
  EXPECT_FALSE(Physics2D::getLayerCollision(engine, 8, 11));
  EXPECT_TRUE(Physics2D::getLayerCollision(engine, 11, 12));
  EXPECT_TRUE(Physics2D::getLayerCollision(engine, 8, 8));
  Log::Capture cap;
  // Layer 16 is one past the end of the range and has to be reported, not stored.
  world->setLayerCollision(16, 0, false);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "0..15"));
}

TEST_F(PhysicsTest, LayerChangeOfAnObjectTakesEffectOnTheNextStep) {
  world->setLayerCollision(11, 12, false);
  SceneObject& g = ground();
  g.layer = 12;
  SceneObject& b = box("Limb", {0, 0.5f});
  step(5);
  float y = b.transform().position().y;
  EXPECT_NEAR(y, 0.5f, 0.02f);
  b.layer = 11;  // a dead zombie's limb
  step(30);
  EXPECT_LT(b.transform().position().y, -0.5f) << "falls through the ground it no longer meets";
}

// A kinematic body on a layer that meets nothing, moved by its transform (an animated limb), may be
// left asleep; once its layer meets something it must feel it like any other body.
TEST_F(PhysicsTest, AnAnimatedBodyThatMeetsNothingFeelsWhatItMeetsOnceItsLayerChanges) {
  constexpr int kShown = 13;
  // Layer 13 is cut off from all sixteen layers, itself included.
  for (int l = 0; l < 16; ++l) world->setLayerCollision(kShown, l, false);
  ground();
  SceneObject& crate = box("Crate", {0, 0.5f});
  SceneObject& limb = box("Limb", {-3, 0.5f}, {0.6f, 0.6f}, BodyType::Kinematic);
  limb.layer = kShown;
  record(crate);
  step(60);  // the crate settles and sleeps
  // If the crate were still awake here, the wake-up check at the end would prove nothing.
  ASSERT_FALSE(crate.getComponent<Rigidbody2D>()->isAwake());
  for (int i = 0; i < 60; ++i) {
    // 60 steps of 0.05 carry the limb 3 units, from x = -3 to the crate's centre at 0.
    limb.transform().translate({0.05f, 0, 0});  // walks into the crate and stops inside it
    step();
  }
  EXPECT_EQ(log->count("Crate enter Limb"), 0) << "shown, not felt";
  // The limb has stopped by now, so the touch has to come from the layer change and not from
  // movement.
  limb.layer = 0;
  step(5);
  EXPECT_EQ(log->count("Crate enter Limb"), 1);
  EXPECT_TRUE(crate.getComponent<Rigidbody2D>()->isAwake()) << "the touch woke the crate";
}

TEST_F(PhysicsTest, MatrixChangedAfterCollidersExistReachesThem) {
  SceneObject& g = ground();
  g.layer = 12;
  SceneObject& b = box("Box", {0, 0.5f});
  b.layer = 9;
  step(5);
  // The box is already resting on the ground, so the existing contact has to end as well, not just
  // new ones be refused.
  world->setLayerCollision(9, 12, false);
  step(30);
  EXPECT_LT(b.transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, IgnoreCollisionBetweenTwoCollidersOnly) {
  SceneObject& a = box("A", {0, 0.5f});
  // A and C are static, so they stay at 0.5 without any ground. The pair C and D is the control:
  // the same set-up without the ignore call.
  a.getComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
  SceneObject& b = box("B", {0, 2});
  SceneObject& c = box("C", {3, 0.5f});
  c.getComponent<Rigidbody2D>()->setBodyType(BodyType::Static);
  SceneObject& d = box("D", {3, 2});
  Physics2D::ignoreCollision(*a.getComponent<BoxCollider2D>(), *b.getComponent<BoxCollider2D>());
  // The arguments are swapped on purpose: an ignored pair has no order.
  EXPECT_TRUE(world->isIgnoringCollision(*b.getComponent<BoxCollider2D>(), *a.getComponent<BoxCollider2D>()));
  step(60);
  EXPECT_LT(b.transform().position().y, -1.0f) << "B passes through A";
  EXPECT_NEAR(d.transform().position().y, 1.5f, 0.05f) << "D still rests on C";
}

TEST_F(PhysicsTest, IgnoreCollisionEndsAnExistingTouch) {
  SceneObject& g = ground();
  SceneObject& b = box("Box", {0, 0.5f});
  record(b);
  step(5);
  world->ignoreCollision(*g.getComponent<BoxCollider2D>(), *b.getComponent<BoxCollider2D>());
  step(30);
  // The touch that was cut off must still report its end, and only once.
  EXPECT_EQ(log->count("Box exit Ground"), 1);
  EXPECT_LT(b.transform().position().y, -0.5f);
  // Passing false lifts the rule again.
  world->ignoreCollision(*g.getComponent<BoxCollider2D>(), *b.getComponent<BoxCollider2D>(), false);
  EXPECT_FALSE(world->isIgnoringCollision(*g.getComponent<BoxCollider2D>(), *b.getComponent<BoxCollider2D>()));
}

// ---- point effector ----------------------------------------------------------------------------

SceneObject& blast(Scene& scene, Vec2 at, float radius, float force) {
  // Builds an effector whose trigger circle sets its reach. A positive force pushes bodies away
  // from the centre and a negative one pulls them in.
  SceneObject& o = scene.createObject("Blast");
  o.transform().setPosition(at);
  o.addComponent<CircleCollider2D>(radius).setIsTrigger(true);
  o.addComponent<PointEffector2D>().forceMagnitude = force;
  return o;
}

TEST_F(PhysicsTest, PointEffectorPushesEveryBodyInsideRadiallyFromTheFirstStep) {
  Vec2 at{0, 0};
  struct Probe {
    SceneObject* obj;
    Vec2 dir;
  };
  std::vector<Probe> inside;
  // The directions have length 1, so each probe starts 2 units from the centre, inside the radius
  // of 3. The third sits at (-1.2, -1.6), clear of the wall.
  for (Vec2 d : {Vec2{1, 0}, Vec2{0, 1}, Vec2{-0.6f, -0.8f}}) {
    SceneObject& b = box("B", at + d * 2, {0.5f, 0.5f});
    b.getComponent<Rigidbody2D>()->setGravityScale(0);
    inside.push_back({&b, d});
  }
  SceneObject& far = box("Far", {10, 0}, {0.5f, 0.5f});
  far.getComponent<Rigidbody2D>()->setGravityScale(0);
  SceneObject& wall = scene().createObject("Wall");  // static: never pushed
  wall.transform().setPosition({0, -2.5f});
  wall.addComponent<BoxCollider2D>(Vec2{1, 1});
  blast(scene(), at, 3, 100);
  step();
  for (auto& p : inside) {
    Vec2 v = p.obj->getComponent<Rigidbody2D>()->velocity();
    // 100 N on 1 kg for 0.02 s
    EXPECT_NEAR(v.length(), 2.0f, 1e-3f);
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(Vec2::dot(v.normalized(), p.dir), 1.0f, 1e-4f) << "pushed straight away from the centre";
  }
  EXPECT_EQ(far.getComponent<Rigidbody2D>()->velocity(), Vec2{});
  EXPECT_EQ(wall.transform().position(), Vec3(0, -2.5f, 0));
}

TEST_F(PhysicsTest, PointEffectorNegativePullsAndStopsWhenDestroyed) {
  SceneObject& b = box("B", {2, 0}, {0.5f, 0.5f});
  auto* rb = b.getComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  SceneObject& e = blast(scene(), {0, 0}, 3, -50);
  step();
  // -50 on a mass of 1 for 0.02 s gives about -1.
  EXPECT_LT(rb->velocity().x, -0.9f);
  scene().destroy(*e.getComponent<PointEffector2D>());
  step();
  // Read after a step, because the effector is destroyed only at the end of that frame and may
  // still push during it.
  Vec2 v = rb->velocity();
  step(3);
  EXPECT_NEAR(rb->velocity().x, v.x, 1e-5f) << "no push after it is gone";
}

TEST_F(PhysicsTest, PointEffectorInverseModesWeakenWithDistanceAndMaskFilters) {
  SceneObject& nearB = box("Near", {1, 0}, {0.2f, 0.2f});
  SceneObject& farB = box("Far", {0, 2}, {0.2f, 0.2f});
  SceneObject& masked = box("Masked", {-1.5f, 0}, {0.2f, 0.2f});
  masked.layer = 5;
  for (auto* o : {&nearB, &farB, &masked}) o->getComponent<Rigidbody2D>()->setGravityScale(0);
  SceneObject& e = blast(scene(), {0, 0}, 3, 10);
  auto* eff = e.getComponent<PointEffector2D>();
  eff->forceMode = EffectorForceMode2D::InverseSquared;
  // Clears bit 5 alone, so the masked box is left out although it is within reach at 1.5.
  eff->colliderMask = kAllLayers & ~layerBit(5);
  step();
  float vn = nearB.getComponent<Rigidbody2D>()->velocity().length();
  float vf = farB.getComponent<Rigidbody2D>()->velocity().length();
  // At distances 1 and 2 the inverse square gives 1 and 1/4. Both boxes have the same mass, so
  // their speeds are in the ratio 4 whatever the force's scale.
  EXPECT_NEAR(vn / vf, 4.0f, 0.05f);
  EXPECT_EQ(masked.getComponent<Rigidbody2D>()->velocity(), Vec2{});
}

}  // namespace
}  // namespace um::test
