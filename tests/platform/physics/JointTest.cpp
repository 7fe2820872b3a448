/*
 * Exercises the wheel, hinge, fixed and distance joints, and a material shared by several
 * colliders, by building small mechanisms and measuring how they move. makeCar and makeLimb return
 * plain pointers into the scene, so a test can change a joint while it runs. The tests then switch
 * motors, limits or the joint itself, step, and compare poses with the geometry the joint should
 * hold. Disabling a joint acts at once, while enabling or destroying one is followed by a step
 * before its effect is checked.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace um::test {
namespace {

// Borrowed pointers to the parts of one car; the scene owns the objects.
struct Car {
  SceneObject* chassis;
  WheelJoint2D* front;
  WheelJoint2D* back;
  Rigidbody2D* body;
};

// A chassis with two wheels on wheel joints, as the car templates build it: the joints sit on the
// chassis and connect the wheels.
Car makeCar(Scene& scene, Vec2 at) {
  SceneObject& chassis = scene.createObject("Chassis");
  chassis.transform().setPosition(at);
  auto& body = chassis.addComponent<Rigidbody2D>();
  chassis.addComponent<BoxCollider2D>(Vec2{3, 0.6f});
  body.setMass(20);
  WheelJoint2D* joints[2];
  float xs[2] = {1.2f, -1.2f};
  for (int i = 0; i < 2; ++i) {
    SceneObject& w = scene.createObject(i == 0 ? "FrontWheel" : "BackWheel");
    // The wheel centre sits exactly where the joint's anchor below falls in the world. For a
    // chassis at (0, 1.2) the front wheel is at (1.2, 0.6), so with radius 0.4 the car starts 0.2
    // above ground at y = 0.
    w.transform().setPosition({at.x + xs[i], at.y - 0.6f});
    auto& wrb = w.addComponent<Rigidbody2D>();
    wrb.setMass(2);
    // Friction lets the wheel push the car along; without grip it would spin in place.
    w.addComponent<CircleCollider2D>(0.4f).setSharedMaterial(PhysicsMaterial2D::make(1.0f));
    auto& j = chassis.addComponent<WheelJoint2D>();
    j.setConnectedBody(&wrb);
    j.setAnchor({xs[i], -0.6f});
    j.setSuspension({0.7f, 4.0f, 90});
    j.setUseMotor(false);
    joints[i] = &j;
  }
  return {&chassis, joints[0], joints[1], &body};
}

TEST_F(PhysicsTest, NegativeWheelMotorDrivesTheCarTowardsPlusXAndSettles) {
  ground(400);
  Car car = makeCar(scene(), {0, 1.2f});
  step(50);  // settle on the suspension
  float x0 = car.chassis->transform().position().x;
  EXPECT_FALSE(car.front->useMotor()) << "a wheel turns freely until its motor is switched on";
  car.front->setUseMotor(true);
  // The speed is in degrees per second. A negative one turns the wheel clockwise, which rolls the
  // car towards plus x. Here the motor is switched on before its values are set; the backwards
  // test does it the other way round.
  car.front->setMotor({-1800, 1000});
  std::vector<float> speeds;
  for (int i = 0; i < 400; ++i) {
    step();
    speeds.push_back(car.body->velocity().x);
  }
  EXPECT_GT(car.chassis->transform().position().x, x0 + 20);
  // Wheel: 1800 degrees per second on radius 0.4 rolls at 2 pi * 0.4 * 5 = 12.57 units per second.
  float steady = speeds.back();
  EXPECT_NEAR(steady, 12.57f, 0.6f);
  // Fifty samples from the end is one second earlier, so the speed must have levelled off by then.
  EXPECT_NEAR(speeds[speeds.size() - 50], steady, 0.2f) << "settled at a steady speed";
  EXPECT_NEAR(car.front->jointSpeed(), -1800, 40);
  // The expression is 0 when a Box2D joint exists and 1 when it does not, so this holds only for a
  // live joint.
  EXPECT_LT(car.front->box2dJoint() ? 0 : 1, 1);
}

TEST_F(PhysicsTest, PositiveWheelMotorDrivesBackwards) {
  ground(400);
  Car car = makeCar(scene(), {0, 1.2f});
  car.front->setMotor({900, 1000});
  car.front->setUseMotor(true);
  step(150);
  // 900 degrees per second would roll at about 6.3 units per second; the test asks only for a
  // clear speed in the other direction.
  EXPECT_LT(car.body->velocity().x, -2);
}

TEST_F(PhysicsTest, WheelJointDisableLetsTheWheelGoAndEnableHoldsItAgain) {
  Car car = makeCar(scene(), {0, 5});
  auto* wheel = car.front->connectedBody();
  step(2);
  ASSERT_TRUE(car.front->inSimulation());
  car.front->setEnabled(false);
  EXPECT_FALSE(car.front->inSimulation());
  // Chassis and back wheel lose their gravity and the chassis and front wheel their speed, so the
  // front wheel alone falls. In 30 steps it drops about 1.8 on top of the 0.6 it started below the
  // chassis, well past the bound of 1.5.
  car.body->setGravityScale(0);
  car.body->setVelocity({});
  wheel->setVelocity({});
  car.back->connectedBody()->setGravityScale(0);
  step(30);
  float drop = car.chassis->transform().position().y - wheel->position().y;
  EXPECT_GT(drop, 1.5f) << "a disabled joint holds nothing";
  car.front->setEnabled(true);
  // Either answer is accepted here: the joint may be made at once or wait for the next step, but
  // after that step it must be in the simulation.
  EXPECT_TRUE(car.front->box2dJoint() == nullptr || car.front->inSimulation());
  step(1);
  EXPECT_TRUE(car.front->inSimulation());
}

// A pendulum: a limb hinged to a fixed anchor body.
struct Limb {
  SceneObject* torso;
  SceneObject* limb;
  HingeJoint2D* hinge;
};
// Hinges a 1 unit long arm by its left end. The arm's centre is at x = 0.9 and the anchor at -0.5,
// so the pivot is (0.4, 5). The torso is kinematic and stays put under the arm's weight.
Limb makeLimb(Scene& scene) {
  SceneObject& torso = scene.createObject("Torso");
  torso.transform().setPosition({0, 5});
  torso.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  torso.addComponent<BoxCollider2D>(Vec2{0.5f, 1});
  SceneObject& limb = scene.createObject("Arm");
  limb.transform().setPosition({0.9f, 5});
  limb.addComponent<Rigidbody2D>();
  limb.addComponent<BoxCollider2D>(Vec2{1, 0.2f});
  auto& h = limb.addComponent<HingeJoint2D>();
  h.setConnectedBody(torso.getComponent<Rigidbody2D>());
  h.setAnchor({-0.5f, 0});
  return {&torso, &limb, &h};
}

TEST_F(PhysicsTest, HingeHoldsALimbAndDestroyingItFreesIt) {
  Limb l = makeLimb(scene());
  Vec2 pivot{0.4f, 5};
  float lowest = 5;
  for (int i = 0; i < 100; ++i) {
    step();
    lowest = std::min(lowest, l.limb->transform().position().y);
    // The arm's anchored end in world space; it has to stay on the pivot at each step, not just at
    // the end.
    Vec2 end = l.limb->transform().transformPoint({-0.5f, 0, 0}).xy();
    ASSERT_LT(Vec2::distance(end, pivot), 0.02f) << "the limb swings about its pivot, step " << i;
  }
  // Hanging straight down, the centre is half a length below the pivot, at 4.5.
  EXPECT_LT(lowest, 4.55f) << "it hangs down at the bottom of the swing";
  scene().destroy(*l.hinge);
  step(50);
  EXPECT_LT(l.limb->transform().position().y, 0.0f) << "destroyed: the limb falls away";
}

TEST_F(PhysicsTest, HingeLimitsStopTheSwing) {
  Limb l = makeLimb(scene());
  l.hinge->setLimits({-30, 30});
  l.hinge->setUseLimits(true);
  step(100);
  // Gravity pulls the free end down, which is clockwise and so negative, until the lower limit
  // stops it. The torso does not turn, so the limb's own rotation must show the same angle.
  EXPECT_NEAR(l.hinge->jointAngle(), -30, 1.5f);
  EXPECT_NEAR(l.limb->transform().rotation(), -30, 1.5f);
}

TEST_F(PhysicsTest, HingeMotorTurnsTheLimb) {
  Limb l = makeLimb(scene());
  // Without gravity the motor alone turns the limb: 90 degrees per second for 50 steps of 0.02 s
  // gives 90 degrees.
  l.limb->getComponent<Rigidbody2D>()->setGravityScale(0);
  l.hinge->setMotor({90, 1000});
  l.hinge->setUseMotor(true);
  step(50);  // one second
  EXPECT_NEAR(l.hinge->jointSpeed(), 90, 2);
  EXPECT_NEAR(l.hinge->jointAngle(), 90, 5);
}

TEST_F(PhysicsTest, HingeWithoutConnectedBodyHoldsToTheWorld) {
  SceneObject& sign = scene().createObject("Sign");
  sign.transform().setPosition({3, 3});
  sign.addComponent<Rigidbody2D>();
  sign.addComponent<BoxCollider2D>(Vec2{1, 1});
  // The anchor is the middle of the sign's top edge, at (3, 3.5) in the world. With no connected
  // body, that point has to stay where it was.
  sign.addComponent<HingeJoint2D>().setAnchor({0, 0.5f});
  step(100);
  EXPECT_NEAR(sign.transform().transformPoint({0, 0.5f, 0}).x, 3, 0.02f);
  EXPECT_NEAR(sign.transform().transformPoint({0, 0.5f, 0}).y, 3.5f, 0.02f);
}

TEST_F(PhysicsTest, HingeReenabledKeepsItsRestAngle) {
  Limb l = makeLimb(scene());
  l.hinge->setLimits({-5, 5});
  l.hinge->setUseLimits(true);
  step(50);
  l.hinge->setEnabled(false);
  step(10);  // the limb falls and turns
  // Pose and speeds are put back by hand to what they were when the hinge was made. The limb must
  // then sag to the same -5 limit, which shows that the angle is still counted from the first pose
  // and not from the turned one.
  l.limb->transform().setPosition({0.9f, 5, 0});
  l.limb->transform().setRotation(0);
  l.limb->getComponent<Rigidbody2D>()->setVelocity({});
  l.limb->getComponent<Rigidbody2D>()->setAngularVelocity(0);
  l.hinge->setEnabled(true);
  step(50);
  EXPECT_NEAR(l.hinge->jointAngle(), -5, 1.0f);
}

TEST_F(PhysicsTest, FixedJointHoldsThePoseAndHoldsToTheWorldWhenTheOtherBodyGoes) {
  SceneObject& crate = box("Crate", {0, 5});
  // Half the crate plus half the hat is 0.5 + 0.25 = 0.75, so the hat sits flush on top.
  SceneObject& hat = box("Hat", {0, 5.75f}, {0.5f, 0.5f});
  auto& fix = hat.addComponent<FixedJoint2D>();
  fix.setConnectedBody(crate.getComponent<Rigidbody2D>());
  crate.getComponent<Rigidbody2D>()->setAngularVelocity(90);
  step(30);
  // Measured in the crate's own space, so its fall and spin drop out and only slipping of the
  // joint remains.
  Vec3 local = crate.transform().inverseTransformPoint(hat.transform().position());
  EXPECT_NEAR(local.x, 0, 0.02f);
  EXPECT_NEAR(local.y, 0.75f, 0.02f);
  // deltaAngle compares the turns across the wrap at 360 degrees.
  EXPECT_NEAR(mathf::deltaAngle(crate.transform().rotation(), hat.transform().rotation()), 0, 1);
  // The crate goes: the hat now holds to where it is.
  scene().destroy(crate);
  step();
  EXPECT_EQ(fix.connectedBody(), nullptr);
  Vec3 at = hat.transform().position();
  step(30);
  EXPECT_NEAR(hat.transform().position().y, at.y, 0.05f);
  fix.setEnabled(false);
  step(30);
  EXPECT_LT(hat.transform().position().y, at.y - 1);
}

TEST_F(PhysicsTest, DistanceJointKeepsItsLengthAndRopeOnlyLimitsIt) {
  SceneObject& hook = scene().createObject("Hook");
  hook.transform().setPosition({0, 10});
  hook.addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
  SceneObject& a = box("A", {2, 10}, {0.2f, 0.2f});
  auto& dj = a.addComponent<DistanceJoint2D>();
  // No length is given, so the joint takes the 2 units between the bodies, as the distance() check
  // below confirms.
  dj.setConnectedBody(hook.getComponent<Rigidbody2D>());  // to the hook's origin
  step(80);
  EXPECT_NEAR(Vec2::distance(a.transform().position().xy(), {0, 10}), 2, 0.03f);
  EXPECT_NEAR(dj.distance(), 2, 1e-4f);
  // As a rope, it lets the box come closer.
  SceneObject& b = box("B", {3, 10}, {0.2f, 0.2f});
  auto& rope = b.addComponent<DistanceJoint2D>();
  rope.setConnectedBody(hook.getComponent<Rigidbody2D>());
  rope.setMaxDistanceOnly(true);
  // At -20 the box covers about 1.2 units in three steps, which brings it from 3 to near 1.8. A
  // rigid joint would have kept it at 3.
  b.getComponent<Rigidbody2D>()->setVelocity({-20, 0});
  step(3);
  EXPECT_LT(Vec2::distance(b.transform().position().xy(), {0, 10}), 2.5f);
  step(100);
  // The rope's limit is the starting distance of 3, with a little slack for the solver.
  EXPECT_LE(Vec2::distance(b.transform().position().xy(), {0, 10}), 3.03f);
}

TEST_F(PhysicsTest, JointWithoutABodyWarnsOnce) {
  Log::Capture cap;
  SceneObject& o = scene().createObject("Loose");
  o.addComponent<HingeJoint2D>();
  // Three steps, so a warning repeated on each step would be counted.
  step(3);
  EXPECT_EQ(cap.count(LogLevel::Warning), 1);
}

TEST_F(PhysicsTest, SharedMaterialChangeReachesEveryColliderAndItsContacts) {
  auto ice = PhysicsMaterial2D::make(1.0f);
  // Two boxes resting on a 30 degree slope hold with friction 1 ...
  SceneObject& slope = scene().createObject("Slope");
  slope.transform().setRotation(30);
  slope.addComponent<BoxCollider2D>(Vec2{40, 1}).setSharedMaterial(ice);
  SceneObject* boxes[2];
  for (int i = 0; i < 2; ++i) {
    // Unit vectors across and along the slope. Half the slab and half a box make 1.0 along up, so
    // the boxes start touching the surface, 2 units to either side of the middle.
    Vec2 up{-std::sin(30 * kDeg2Rad), std::cos(30 * kDeg2Rad)};
    Vec2 along{std::cos(30 * kDeg2Rad), std::sin(30 * kDeg2Rad)};
    boxes[i] = &box(i ? "B" : "A", along * (i * 4.0f - 2) + up * 1.0f);
    boxes[i]->transform().setRotation(30);
    boxes[i]->getComponent<BoxCollider2D>()->setSharedMaterial(ice);
  }
  // Friction 1 is more than tan 30 degrees, about 0.58, so the boxes hold. These steps let them
  // settle before the pose is noted.
  step(60);
  Vec3 p0 = boxes[0]->transform().position(), p1 = boxes[1]->transform().position();
  step(30);
  EXPECT_LT(Vec2::distance(boxes[0]->transform().position().xy(), p0.xy()), 0.02f);
  // ... and both slide once the shared material loses its grip (their contacts already exist).
  ice->friction = 0;
  step(40);  // about 0.8 down at g sin 30 degrees
  EXPECT_LT(boxes[0]->transform().position().y, p0.y - 0.5f);
  EXPECT_LT(boxes[1]->transform().position().y, p1.y - 0.5f);
  // The new friction must have reached the Box2D fixtures themselves, besides the contacts.
  for (auto* f : boxes[1]->getComponent<BoxCollider2D>()->box2dFixtures()) EXPECT_EQ(f->GetFriction(), 0.0f);
}

}  // namespace
}  // namespace um::test
