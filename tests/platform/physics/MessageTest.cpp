/*
 * Checks the collision and trigger messages that physics steps and collider changes hand to
 * components, and that bodies outlive a scene load or follow a parent. Tests build objects with
 * the fixture, attach a recorder before the touch begins, run some steps and then count lines such
 * as "Box enter Ground" in the shared log. Since the log keeps delivery order, indexOf turns
 * "enter before stay" into a comparison of positions. One step is 0.02 s: a body at 2 units a
 * second covers 1 unit in 25 steps.
 */
#include <algorithm>
#include <tuple>

#include "PhysicsFixture.h"

namespace um::test {
namespace {

// Index of the first line equal to s, or -1.
int indexOf(const MessageLog& log, const std::string& s) {
  // A missing line gives -1, which is less than any real position. An order check with EXPECT_LT
  // therefore proves something only together with a count check that the earlier line is there.
  auto it = std::find(log.lines.begin(), log.lines.end(), s);
  return it == log.lines.end() ? -1 : static_cast<int>(it - log.lines.begin());
}

// The box's bottom starts at y = 1 and the ground's top is at 0, so the first steps are free fall
// with no messages. The whole touch then runs from landing to the moment the box is lifted away.
TEST_F(PhysicsTest, CollisionEnterStayExitReachBothObjectsInOrder) {
  record(ground());
  SceneObject& b = box("Box", {0, 1.5f});
  record(b);
  step(60);
  EXPECT_EQ(log->count("Box enter Ground"), 1);
  EXPECT_EQ(log->count("Ground enter Box"), 1);
  // Stays come only after landing, so more than 30 of them in 60 steps leaves the rest for the
  // fall and the enter.
  EXPECT_GT(log->count("Box stay Ground"), 30);
  EXPECT_EQ(log->count("Box stay Ground"), log->count("Ground stay Box"));
  EXPECT_LT(indexOf(*log, "Box enter Ground"), indexOf(*log, "Box stay Ground"));
  EXPECT_EQ(log->count("Box exit Ground"), 0);
  auto* bc = b.getComponent<BoxCollider2D>();
  // Nobody sets the ground's layer, so it counts as layer 0; no object here is on layer 12.
  EXPECT_TRUE(bc->isTouchingLayers(layerBit(0)));
  EXPECT_FALSE(bc->isTouchingLayers(layerBit(12)));
  // Lifted off: the touch ends on the next step, once for each side.
  b.transform().setPosition({0, 10, 0});
  step(3);
  EXPECT_EQ(log->count("Box exit Ground"), 1);
  EXPECT_EQ(log->count("Ground exit Box"), 1);
  EXPECT_GT(indexOf(*log, "Box exit Ground"), indexOf(*log, "Box stay Ground"));
  // The count is taken after the exit, so one further stay in the next three steps would change
  // it.
  int stays = log->count("Box stay Ground");
  step(3);
  EXPECT_EQ(log->count("Box stay Ground"), stays) << "no stay after exit";
}

TEST_F(PhysicsTest, ContactNormalsPointAwayFromTheOtherSideAndApproachVelocityIsKept) {
  record(ground());
  SceneObject& b = box("Box", {0, 3});
  record(b);
  // With a start speed of 5 and 2.5 units to fall, the box lands within 0.5 s, or 25 of the 40
  // steps. Gravity adds to the speed, which is why more than 5 is expected below.
  b.getComponent<Rigidbody2D>()->setVelocity({0, -5});
  step(40);
  // The recorder stores one normal for each enter, so two entries mean one enter on each side. The
  // indexing below relies on this, hence an assert.
  ASSERT_EQ(log->normals.size(), 2u);
  // Deliveries go pair by pair, the same side first each time; find which enter was whose.
  int boxFirst = indexOf(*log, "Box enter Ground") < indexOf(*log, "Ground enter Box");
  Vec2 boxNormal = log->normals[boxFirst ? 0 : 1], groundNormal = log->normals[boxFirst ? 1 : 0];
  Vec2 boxRel = log->relativeVelocities[boxFirst ? 0 : 1], groundRel = log->relativeVelocities[boxFirst ? 1 : 0];
  EXPECT_NEAR(boxNormal.y, 1.0f, 1e-4f) << "the ground pushes the box up";
  EXPECT_NEAR(groundNormal.y, -1.0f, 1e-4f);
  // The ground moves up towards the box at its falling speed (before the solver stopped it).
  EXPECT_GT(boxRel.y, 5.0f);
  // Relative velocity is the other side's velocity minus one's own. For the box that is 0 - (-v) =
  // +v, and for the ground it is -v - 0 = -v.
  EXPECT_NEAR(groundRel.y, -boxRel.y, 1e-4f);
  EXPECT_NEAR(boxRel.x, 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, CollisionRecordCarriesBodiesAndContacts) {
  struct Grab : Component {
    Rigidbody2D* other = nullptr;
    Rigidbody2D* self = nullptr;
    int points = 0;
    std::string otherName;
    // The record is written from the receiver's view: collider and rigidbody are the other side,
    // otherCollider and otherRigidbody the receiver's own. Each enter overwrites the last one, so
    // the fields end up describing the latest touch.
    void onCollisionEnter2D(const Collision2D& c) override {
      other = c.rigidbody;
      self = c.otherRigidbody;
      points = c.contactCount();
      otherName = c.collider->gameObject().name + "/" + c.otherCollider->gameObject().name;
    }
  };
  ground();
  // A has a gap of 0.1 to the ground, while B's bottom at 1.5 is 0.4 above A's top at 1.1. A thus
  // meets the ground first and B afterwards, and Grab is left holding B.
  SceneObject& a = box("A", {0, 0.6f});
  SceneObject& b = box("B", {0, 2});
  auto& g = a.addComponent<Grab>();
  step(40);
  EXPECT_EQ(g.other, b.getComponent<Rigidbody2D>());
  EXPECT_EQ(g.self, a.getComponent<Rigidbody2D>());
  EXPECT_EQ(g.points, 2) << "a box on a box touches along an edge";
  EXPECT_EQ(g.otherName, "B/A");
}

// What happens to a touch when one side goes away in the middle of it.
struct EndCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; what they need
  // comes in as arguments.
  void (*end)(Scene&, SceneObject& box, SceneObject& ground);
  bool boxHears;  // the box's own recorder still hears the exit
};

// PhysicsTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class TouchEndTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<EndCase, bool>> {};

TEST_P(TouchEndTest, EndingSideGivesOneExitAndNoMoreStays) {
  const EndCase& c = std::get<0>(GetParam());
  bool trigger = std::get<1>(GetParam());
  // The blanks on both sides are part of the strings, so "Ground" + enter + "Box" gives the exact
  // log line, for example "Ground tenter Box".
  std::string enter = trigger ? " tenter " : " enter ", stay = trigger ? " tstay " : " stay ",
              exit = trigger ? " texit " : " exit ";
  SceneObject& g = ground();
  if (trigger) g.getComponent<BoxCollider2D>()->setIsTrigger(true);
  record(g);
  SceneObject& b = box("Box", {0, 0.5f});
  // A trigger doesn't hold the box up. Without gravity it stays where it was put, its bottom at
  // 0.5 - 0.5 = 0 on the ground's top edge, so only c.end can end the touch.
  if (trigger) b.getComponent<Rigidbody2D>()->setGravityScale(0);
  record(b);
  step(5);
  // If the touch never began, the exit checks below would say nothing, so the test stops here.
  ASSERT_EQ(log->count("Ground" + enter + "Box"), 1);
  c.end(scene(), b, g);
  step(5);
  EXPECT_EQ(log->count("Ground" + exit + "Box"), 1);
  // The ground always hears the exit. The box hears it only when its object and recorder outlive
  // the change: losing the collider or the simulation leaves them active, destroying or
  // deactivating the object doesn't.
  EXPECT_EQ(log->count("Box" + exit + "Ground"), c.boxHears ? 1 : 0);
  EXPECT_GT(indexOf(*log, "Ground" + exit + "Box"), indexOf(*log, "Ground" + stay + "Box"));
  int stays = log->count("Ground" + stay + "Box");
  step(3);
  EXPECT_EQ(log->count("Ground" + stay + "Box"), stays);
}

// Combine pairs the five endings with false and true, which makes ten tests.
INSTANTIATE_TEST_SUITE_P(
    Ends, TouchEndTest,
    ::testing::Combine(
        ::testing::Values(
            EndCase{"DestroyObject", [](Scene& s, SceneObject& b, SceneObject&) { s.destroy(b); }, false},
            EndCase{"DeactivateObject", [](Scene&, SceneObject& b, SceneObject&) { b.setActive(false); }, false},
            EndCase{"DisableCollider", [](Scene&, SceneObject& b, SceneObject&) {
                      b.getComponent<BoxCollider2D>()->setEnabled(false);
                    }, true},
            EndCase{"DestroyCollider", [](Scene& s, SceneObject& b, SceneObject&) { s.destroy(*b.getComponent<BoxCollider2D>()); }, true},
            EndCase{"BodyNotSimulated", [](Scene&, SceneObject& b, SceneObject&) {
                      b.getComponent<Rigidbody2D>()->setSimulated(false);
                    }, true}),
        ::testing::Bool()),
    [](const auto& info) {
      // Builds names like "DestroyObjectTrigger". Googletest needs them unique within the suite
      // and made of letters, digits or underscores, so a new EndCase name must have no blanks.
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Trigger" : "Collision");
    });

TEST_F(PhysicsTest, BodyTypeChangeDuringTouchKeepsItGoing) {
  record(ground());
  SceneObject& b = box("Box", {0, 0.5f});
  record(b);
  step(5);
  // Box2D drops and remakes the contacts; the touch itself never ended.
  b.getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
  // No step runs between the two changes. Box2D makes no contact between a kinematic and a static
  // body, so a step in between would find the box without its touch.
  b.getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
  step(5);
  EXPECT_EQ(log->count("Box enter Ground"), 1);
  EXPECT_EQ(log->count("Box exit Ground"), 0);
}

TEST_F(PhysicsTest, TriggerEnterStayExitAsABodyFallsThrough) {
  SceneObject& zone = scene().createObject("Zone");
  zone.transform().setPosition({0, 0});
  zone.addComponent<BoxCollider2D>(Vec2{4, 1}).setIsTrigger(true);
  record(zone);
  SceneObject& b = box("Box", {0, 3});
  record(b);
  // The zone spans y from -0.5 to 0.5, so the box overlaps it while its centre falls from 1 to -1.
  // There is no ground below, and 100 steps take it well past the lower edge.
  step(100);
  EXPECT_EQ(log->count("Zone tenter Box"), 1);
  EXPECT_EQ(log->count("Box tenter Zone"), 1);
  EXPECT_GT(log->count("Zone tstay Box"), 2);
  EXPECT_EQ(log->count("Zone texit Box"), 1);
  EXPECT_EQ(log->count("Box texit Zone"), 1);
  EXPECT_EQ(log->count("Box enter Zone"), 0) << "a trigger never collides";
  EXPECT_LT(b.transform().position().y, -2.0f) << "the box fell through";
  EXPECT_LT(indexOf(*log, "Zone tenter Box"), indexOf(*log, "Zone tstay Box"));
  EXPECT_LT(indexOf(*log, "Zone tstay Box"), indexOf(*log, "Zone texit Box"));
}

TEST_F(PhysicsTest, TriggerDisabledAndEnabledAgainCountsAsEnteringAgain) {
  SceneObject& zone = scene().createObject("Zone");
  auto& trig = zone.addComponent<BoxCollider2D>(Vec2{4, 4});
  trig.setIsTrigger(true);
  record(zone);
  SceneObject& b = box("Box", {0, 0});
  // Without gravity the box stays inside the zone, so both enters and the exit come from switching
  // the trigger and not from movement.
  b.getComponent<Rigidbody2D>()->setGravityScale(0);
  record(b);
  step(3);
  ASSERT_EQ(log->count("Zone tenter Box"), 1);
  trig.setEnabled(false);
  // No step runs between setEnabled and this check: the exit is delivered from within the call.
  // The enter after switching it on again needs a step.
  EXPECT_EQ(log->count("Zone texit Box"), 1) << "disabling ends the touch at once";
  EXPECT_EQ(log->count("Box texit Zone"), 1);
  step(3);
  trig.setEnabled(true);
  step(1);
  EXPECT_EQ(log->count("Zone tenter Box"), 2);
  EXPECT_EQ(log->count("Box tenter Zone"), 2);
}

TEST_F(PhysicsTest, ObjectActivatedWithTriggerAroundABodyCountsAsEntering) {
  SceneObject& b = box("Zombie", {0, 0});
  b.getComponent<Rigidbody2D>()->setGravityScale(0);
  SceneObject& blast = scene().createObject("Blast");
  // Deactivated before the collider is added, so the trigger is not live during the first three
  // steps although it surrounds the zombie.
  blast.setActive(false);
  blast.addComponent<CircleCollider2D>(3.0f).setIsTrigger(true);
  record(blast);
  step(3);
  EXPECT_EQ(log->count("Blast tenter Zombie"), 0);
  blast.setActive(true);
  step(1);
  EXPECT_EQ(log->count("Blast tenter Zombie"), 1);
}

TEST_F(PhysicsTest, MessageReachesTheBodysObjectWhenTheColliderSitsOnAChild) {
  record(ground());
  SceneObject& car = scene().createObject("Car");
  car.transform().setPosition({0, 2});
  car.addComponent<Rigidbody2D>();
  record(car);
  SceneObject& wheel = scene().createObject("Wheel", &car);
  // The wheel has no Rigidbody2D of its own, so its circle belongs to the car's body. A touch is
  // heard by the collider's object and by the body's object.
  wheel.addComponent<CircleCollider2D>(0.5f);
  record(wheel);
  step(60);
  EXPECT_EQ(log->count("Wheel enter Ground"), 1);
  EXPECT_EQ(log->count("Car enter Ground"), 1) << "the body's object hears its child's touch";
  EXPECT_EQ(log->count("Ground enter Wheel"), 1) << "the other side names the collider's object";
  EXPECT_EQ(log->count("Ground enter Car"), 0);
}

TEST_F(PhysicsTest, DisabledComponentHearsNothing) {
  record(ground());
  SceneObject& b = box("Box", {0, 0.5f});
  // Only the recorder that record returns is disabled. The box and its collider stay active, so
  // the ground still gets its enter.
  record(b).setEnabled(false);
  step(5);
  EXPECT_EQ(log->count("Box enter Ground"), 0);
  EXPECT_EQ(log->count("Ground enter Box"), 1);
}

TEST_F(PhysicsTest, HookThatDisablesAColliderMidDeliveryIsSafe) {
  // The car hit: the zombie switches its own collider off and its body to kinematic at once.
  struct Die : Component {
    int hits = 0;
    void onCollisionEnter2D(const Collision2D&) override {
      ++hits;
      // Both changes happen inside the enter delivery, while the step is still handing out
      // messages for this pair.
      getComponent<BoxCollider2D>()->setEnabled(false);
      getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
    }
  };
  record(ground());
  SceneObject& z = box("Zombie", {0, 0.5f});
  auto& die = z.addComponent<Die>();
  record(z);
  step(5);
  EXPECT_EQ(die.hits, 1);
  EXPECT_EQ(log->count("Ground exit Zombie"), 1);
  // The collider goes off during the first enter, so the touch ends before a stay is due.
  EXPECT_EQ(log->count("Ground stay Zombie"), 0);
}

TEST_F(PhysicsTest, SceneLoadClearsTheWorldButKeepsPersistentObjects) {
  SceneObject& keep = box("Keep", {0, 50});
  engine.dontDestroyOnLoad(keep);
  box("Gone", {5, 50});
  step();
  EXPECT_EQ(world->bodyCount(), 2);
  engine.loadSceneNow([](Scene&) {});
  EXPECT_EQ(world->bodyCount(), 1);
  // Read after the load, so the comparison shows that the body kept falling in the new scene and
  // not just before it.
  float y = keep.transform().position().y;
  step(5);
  EXPECT_LT(keep.transform().position().y, y) << "the persistent body still falls";
}

}  // namespace
}  // namespace um::test

namespace um::test {
namespace {

// Neither body is dynamic, a pair for which Box2D makes no contact by itself, yet the messages
// must come. The zombie covers 5 * 0.02 * 50 = 5 units. Its front edge reaches the circle's left
// side (x = 2) at x = 1.75 and its back edge leaves the right side (x = 4) at x = 4.25.
TEST_F(PhysicsTest, KinematicBodyWalkingIntoALoneTriggerIsSeen) {
  SceneObject& blast = scene().createObject("Blast");
  blast.transform().setPosition({3, 0});
  blast.addComponent<CircleCollider2D>(1.0f).setIsTrigger(true);
  record(blast);
  // The ground's top at -0.6 cuts into the circle, which reaches down to -1, but stays 0.1 below
  // the zombie's feet at -0.5.
  record(ground(40, -0.6f));  // static, overlapping the blast: never a trigger message
  SceneObject& z = box("Zombie", {0, 0}, {0.5f, 1}, BodyType::Kinematic);
  z.getComponent<Rigidbody2D>()->setVelocity({5, 0});
  step(50);
  EXPECT_EQ(log->count("Blast tenter Zombie"), 1);
  EXPECT_EQ(log->count("Blast texit Zombie"), 1);
  EXPECT_EQ(log->count("Blast tenter Ground"), 0);
  EXPECT_EQ(blast.transform().position(), Vec3(3, 0, 0)) << "the trigger never moves";
}

TEST_F(PhysicsTest, KinematicChildAtRestFollowsItsMovingParent) {
  SceneObject& root = box("Root", {0, 5}, {0.5f, 1}, BodyType::Kinematic);
  SceneObject& limb = scene().createObject("Limb", &root);
  limb.transform().setLocalPosition({0, 1, 0});
  // The limb has its own body with no velocity, so nothing but the parent's transform moves it.
  limb.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  limb.addComponent<BoxCollider2D>(Vec2{0.3f, 0.3f});
  root.getComponent<Rigidbody2D>()->setVelocity({2, 0});
  step(25);
  EXPECT_NEAR(root.transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(limb.transform().position().x, 1.0f, 0.1f);
  step();
  // After 26 steps the root is at 1.04, and a body one step behind is at 1.0. One step is 2 * 0.02
  // = 0.04 units, just inside the tolerance of 0.05.
  EXPECT_NEAR(limb.getComponent<Rigidbody2D>()->position().x, 1.0f, 0.05f) << "the body went along (a step behind)";
}

}  // namespace
}  // namespace um::test
