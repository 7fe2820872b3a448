/*
 * Runs small scenes through the physics world and compares what the bodies report with hand-worked
 * numbers. A test builds objects, steps the world in 0.02 s frames, then reads the pose from the
 * transform and the speed, mass or inertia from the Rigidbody2D. Order matters: colliders join
 * their body in a step and destruction waits for the end of a frame, so a step stands between such
 * a change and its check. Impulses, deactivation and point queries are checked without one. The
 * last test compares two whole runs instead of using expected values.
 */
#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"

namespace um::test {
namespace {

// The centre falls 2.5 units, which takes about 0.7 s or 36 steps; the rest of the 150 steps let
// it settle. It ends at 0.5, half the box's height above the ground's top at y = 0.
TEST_F(PhysicsTest, BoxFallsAndRestsOnGround) {
  ground();
  SceneObject& b = box("Box", {0, 3});
  step(150);
  EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(b.transform().rotation(), 0.0f, 0.5f);
}

TEST_F(PhysicsTest, ForceActsOverExactlyTheNextStep) {
  SceneObject& o = box("Box", {0, 0});
  auto* rb = o.getComponent<Rigidbody2D>();
  // Without gravity, x shows the force alone and y stays 0 until the impulse below.
  rb->setGravityScale(0);
  rb->setMass(2);
  rb->addForce({100, 0});
  step();
  // a = F / m = 50 over 0.02 s
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
  step();
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << "the force must not act on a second step";
  // Impulse over mass is 10 / 2 = 5, and it is read back without a step in between.
  rb->addForce({0, 10}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->velocity().y, 5.0f, 1e-4f) << "an impulse changes the velocity at once";
}

TEST_F(PhysicsTest, TorqueTurnsTheBody) {
  SceneObject& o = box("Box", {0, 0});
  auto* rb = o.getComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  rb->addTorque(5);
  step();
  EXPECT_GT(rb->angularVelocity(), 0.0f);
  step(10);
  EXPECT_GT(o.transform().rotation(), 0.0f);
}

TEST_F(PhysicsTest, SetMassKeepsCentreOfMassAndScalesInertia) {
  // An L of two boxes on one body: the centre of mass is off the origin.
  SceneObject& o = box("L", {3, 4}, {2, 1});
  auto& extra = o.addComponent<BoxCollider2D>(Vec2{1, 1});
  extra.setOffset({0.5f, 1});
  auto* rb = o.getComponent<Rigidbody2D>();
  step();  // colliders join the body
  Vec2 c0 = rb->worldCenterOfMass();
  float i0 = rb->inertia();
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-6f) << "a body weighs 1 unless set";
  rb->setMass(10);
  EXPECT_NEAR(rb->mass(), 10.0f, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().x, c0.x, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, c0.y, 1e-5f);
  // With the shape unchanged, inertia grows in proportion to mass, so going from 1 to 10
  // multiplies it by ten. The tolerance is relative to i0.
  EXPECT_NEAR(rb->inertia(), i0 * 10, i0 * 1e-3f);
  EXPECT_GT(c0.y, 4.0f);
  // A later change of the colliders keeps the set mass.
  extra.setOffset({0.5f, 1.5f});
  step();
  EXPECT_NEAR(rb->mass(), 10.0f, 1e-5f);
}

TEST_F(PhysicsTest, BadMassIsRefusedWithAnError) {
  // The capture has to exist before setMass is called, or the error would be logged unseen.
  Log::Capture cap;
  SceneObject& o = box("Box", {0, 0});
  auto* rb = o.getComponent<Rigidbody2D>();
  rb->setMass(0);
  EXPECT_TRUE(cap.contains(LogLevel::Error, "mass"));
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-6f);
}

TEST_F(PhysicsTest, BodyTypeChangeKeepsPoseAndKinematicIgnoresGravity) {
  SceneObject& o = box("Box", {1, 5});
  auto* rb = o.getComponent<Rigidbody2D>();
  step(10);
  // A tilt, and the speed gained in ten falling steps, make this a harder case than a body still
  // in its starting pose.
  o.transform().setRotation(30);
  step();
  Vec3 p = o.transform().position();
  float r = o.transform().rotation();
  rb->setBodyType(BodyType::Kinematic);
  // A kinematic body keeps moving at whatever velocity it has, so the speed from the fall is
  // cleared; after that, a change of y could come only from gravity.
  rb->setVelocity({0, 0});
  rb->setAngularVelocity(0);
  EXPECT_EQ(o.transform().position(), p);
  step(20);
  EXPECT_NEAR(o.transform().position().y, p.y, 1e-5f) << "kinematic bodies ignore gravity";
  EXPECT_NEAR(o.transform().rotation(), r, 1e-4f);
  rb->setBodyType(BodyType::Dynamic);
  EXPECT_NEAR(rb->position().y, p.y, 1e-5f);
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-6f) << "the mass survives the type changes";
  step(5);
  EXPECT_LT(o.transform().position().y, p.y) << "dynamic again: falls";
}

TEST_F(PhysicsTest, MovedTransformMovesTheBody) {
  SceneObject& o = box("Box", {0, 0});
  auto* rb = o.getComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  // This step puts the body at the origin first, so the checks below prove that a later transform
  // change reaches an existing body.
  step();
  o.transform().setPosition({7, -2, 3});
  o.transform().setRotation(45);
  step();
  EXPECT_NEAR(rb->position().x, 7.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, -2.0f, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 45.0f, 1e-4f);
  EXPECT_EQ(o.transform().position().z, 3.0f) << "z is the transform's own";
  // A static collider without a body follows its transform too.
  SceneObject& wall = scene().createObject("Wall");
  wall.addComponent<BoxCollider2D>(Vec2{1, 1});
  step();
  wall.transform().setPosition({20, 0, 0});
  // There is no step after the wall is moved: the query itself has to see the new position.
  EXPECT_NE(world->overlapPoint({20, 0}), nullptr);
  // The point (0.2, 0.2) lies inside the wall's old place, which spans -0.5 to 0.5. The box that
  // also began there is at (7, -2) by now, so a hit would mean a collider was left behind.
  EXPECT_EQ(world->overlapPoint({0.2f, 0.2f}), nullptr);
}

TEST_F(PhysicsTest, ChildColliderJoinsParentBodyAndFollowsIt) {
  SceneObject& parent = box("Car", {0, 5});
  SceneObject& child = scene().createObject("Gun", &parent);
  child.transform().setLocalPosition({2, 0, 0});
  auto& c = child.addComponent<CircleCollider2D>(0.25f);
  auto* rb = parent.getComponent<Rigidbody2D>();
  step();
  EXPECT_EQ(c.attachedRigidbody(), rb);
  EXPECT_EQ(c.box2dFixtures().front()->GetBody(), rb->box2dBody());
  // With equal density the circle's area of about 0.196 at x = 2 against the box's area of 1 at x
  // = 0 puts the centre near 0.33, well above the bound.
  EXPECT_GT(rb->centerOfMass().x, 0.1f) << "a solid child collider adds to the body's mass";
  step(10);
  EXPECT_NEAR(child.transform().position().y, parent.transform().position().y, 1e-4f);
  EXPECT_NE(world->overlapPoint(child.transform().position().xy()), nullptr);
}

TEST_F(PhysicsTest, InactiveObjectLeavesTheWorldAndComesBack) {
  SceneObject& o = box("Box", {0, 3});
  auto* rb = o.getComponent<Rigidbody2D>();
  step(5);
  Vec2 v = rb->velocity();
  o.setActive(false);
  // Checked before the next step, as deactivation takes the collider out of queries at once.
  EXPECT_EQ(world->overlapPoint(o.transform().position().xy()), nullptr);
  float y = o.transform().position().y;
  step(10);
  EXPECT_EQ(o.transform().position().y, y);
  o.setActive(true);
  EXPECT_NEAR(rb->velocity().y, v.y, 1e-5f) << "state kept while away";
  step();
  EXPECT_NE(world->overlapPoint(o.transform().position().xy()), nullptr);
  EXPECT_LT(o.transform().position().y, y);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesItsCollidersStatic) {
  SceneObject& o = box("Box", {0, 3});
  auto* rb = o.getComponent<Rigidbody2D>();
  step(5);
  scene().destroy(*rb);
  // The body is gone after this step but its collider stays, so y must now hold still exactly and
  // the point query must still hit.
  step();  // destruction at the end of the frame
  float y = o.transform().position().y;
  step(10);
  EXPECT_EQ(o.transform().position().y, y);
  EXPECT_NE(world->overlapPoint({0, y}), nullptr);
  scene().destroy(o);
  step();
  EXPECT_EQ(world->overlapPoint({0, y}), nullptr);
  // Destroying the object also removes the static body that had taken over its collider.
  EXPECT_EQ(world->bodyCount(), 0);
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

TEST_F(PhysicsTest, BodyAddedLaterTakesTheStaticCollidersBelowIt) {
  SceneObject& crate = scene().createObject("Crate");
  crate.transform().setPosition({0, 5});
  auto& c = crate.addComponent<BoxCollider2D>();
  // These steps give the collider a static body of its own, which the Rigidbody2D added below has
  // to replace.
  step(5);
  EXPECT_EQ(c.attachedRigidbody(), nullptr);
  EXPECT_EQ(crate.transform().position().y, 5.0f) << "a collider alone is static";
  auto& rb = crate.addComponent<Rigidbody2D>();
  step(10);
  EXPECT_EQ(c.attachedRigidbody(), &rb);
  EXPECT_EQ(c.box2dFixtures().front()->GetBody(), rb.box2dBody());
  EXPECT_LT(crate.transform().position().y, 5.0f);
  EXPECT_EQ(world->bodyCount(), 1) << "the collider's own static body is gone";
}

// The same scene stepped twice gives the same numbers, bit for bit.
TEST(PhysicsDeterminismTest, SameSceneSameRun) {
  // Each run builds its own Engine, so nothing carries over between them. The body pointers are
  // read before the engine goes out of scope.
  auto run = [] {
    Engine engine;
    PhysicsWorld::of(engine);
    std::vector<Rigidbody2D*> bodies;
    engine.loadSceneNow([&](Scene& s) {
      SceneObject& g = s.createObject("Ground");
      g.transform().setPosition({0, -0.5f});
      g.addComponent<BoxCollider2D>(Vec2{40, 1});
      for (int i = 0; i < 30; ++i) {
        SceneObject& b = s.createObject("Box");
        // Five columns 0.7 apart, each box 0.9 higher than the one before: box 7 starts at (1.4,
        // 7.3), turned by 91 degrees. Neighbours start about 1.14 apart, more than the 0.85
        // diagonal, so none overlap until they fall and pile up.
        b.transform().setPosition({static_cast<float>(i % 5) * 0.7f, 1.0f + static_cast<float>(i) * 0.9f});
        b.transform().setRotation(static_cast<float>(i) * 13);
        bodies.push_back(&b.addComponent<Rigidbody2D>());
        b.addComponent<BoxCollider2D>(Vec2{0.6f, 0.6f});
      }
    });
    for (int i = 0; i < 200; ++i) engine.frame(0.02f);
    std::vector<float> out;
    for (auto* rb : bodies) {
      out.push_back(rb->position().x);
      out.push_back(rb->position().y);
      out.push_back(rb->rotation());
    }
    return out;
  };
  // The floats are compared without tolerance, so a difference in the last bit fails the test.
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace um::test
