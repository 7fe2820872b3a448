// A figure whose limbs are kinematic and hinged to its trunk, posed by their transforms as a walker
// is, then let go to fall as a ragdoll. Its hinges hold nothing while every side is kinematic; the
// world keeps them out of Box2D until then. Whatever happens meanwhile, the fall must be the same,
// bit for bit, as that of a twin whose hinges were in Box2D from the start (a motor without torque
// adds nothing to a hinge but keeps it from waiting).
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace um::test {
namespace {

struct Figure {
  Engine engine;
  PhysicsWorld* world = nullptr;
  SceneObject* root = nullptr;
  std::vector<SceneObject*> parts;  // trunk first
  std::vector<HingeJoint2D*> hinges;

  Figure(bool madeAtOnce, bool hat) {
    world = &PhysicsWorld::of(engine);
    engine.loadSceneNow([](Scene&) {});
    Scene& s = engine.activeScene();
    SceneObject& ground = s.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider2D>(Vec2{60, 1});
    root = &s.createObject("Figure");
    root->transform().setPosition({0, 1.2f, 0});
    struct Part {
      const char* name;
      Vec2 at, size;
      float lo, hi;
    };
    const Part kParts[] = {{"trunk", {0, 0.9f}, {0.35f, 0.6f}, 0, 0},       {"head", {0, 1.5f}, {0.3f, 0.3f}, -50, 50},
                           {"arm", {0.05f, 1.4f}, {0.12f, 0.6f}, -180, 180}, {"arm2", {0, 1.4f}, {0.12f, 0.6f}, -180, 180},
                           {"leg", {0.04f, 0.9f}, {0.17f, 0.9f}, -140, 70},  {"leg2", {-0.03f, 0.9f}, {0.17f, 0.9f}, -140, 70}};
    for (const Part& p : kParts) {
      SceneObject& o = s.createObject(p.name, root);
      o.transform().setLocalPosition({p.at.x, p.at.y, 0});
      auto& rb = o.addComponent<Rigidbody2D>();
      rb.setBodyType(BodyType::Kinematic);
      rb.setMass(1);
      o.addComponent<BoxCollider2D>(p.size).setOffset({0, -p.size.y / 2});
      parts.push_back(&o);
    }
    for (size_t i = 1; i < parts.size(); ++i) {
      auto& h = parts[i]->addComponent<HingeJoint2D>();
      h.setConnectedBody(parts[0]->getComponent<Rigidbody2D>());
      if (kParts[i].hi - kParts[i].lo < 360) {
        h.setUseLimits(true);
        h.setLimits({kParts[i].lo, kParts[i].hi});
      }
      if (madeAtOnce) {
        h.setMotor({0, 0});
        h.setUseMotor(true);
      }
      hinges.push_back(&h);
    }
    if (hat) {
      // A dynamic part fixed to the head: the group has a dynamic body, so nothing waits.
      SceneObject& o = s.createObject("hat", root);
      o.transform().setLocalPosition({0, 1.8f, 0});
      o.addComponent<Rigidbody2D>().setMass(0.25f);
      o.addComponent<BoxCollider2D>(Vec2{0.4f, 0.2f});
      o.addComponent<FixedJoint2D>().setConnectedBody(parts[1]->getComponent<Rigidbody2D>());
      parts.push_back(&o);
    }
  }

  void step(int n) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }
  // The walk: the figure goes left and swings its limbs, all by their transforms.
  void walk(int steps) {
    for (int i = 0; i < steps; ++i) {
      root->transform().translate({-0.02f, 0, 0});
      for (size_t k = 1; k < 6; ++k)
        if (parts[k]) parts[k]->transform().setLocalRotation(25 * std::sin(0.2f * static_cast<float>(i) + static_cast<float>(k)));
      step(1);
    }
  }
  void letGo() {
    for (SceneObject* p : parts)
      if (p && p->getComponent<Rigidbody2D>()) p->getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic);
  }
  std::vector<float> poses() const {
    std::vector<float> out;
    for (SceneObject* p : parts) {
      if (!p || p->isDestroyed()) continue;
      Vec3 at = p->transform().position();
      out.insert(out.end(), {at.x, at.y, p->transform().rotation()});
    }
    return out;
  }
};

struct WaitCase {
  const char* name;
  bool hat;
  std::function<void(Figure&)> meanwhile;  // while the limbs are kinematic
};

class KinematicFigure : public ::testing::TestWithParam<WaitCase> {};

TEST_P(KinematicFigure, FallsAsIfItsHingesHadBeenMadeAtOnce) {
  const WaitCase& c = GetParam();
  Figure waits(false, c.hat), made(true, c.hat);
  for (Figure* f : {&waits, &made}) {
    f->walk(20);
    if (c.meanwhile) c.meanwhile(*f);
    f->walk(20);
  }
  ASSERT_EQ(waits.poses(), made.poses());
  for (size_t i = 0; i < waits.hinges.size(); ++i) {
    if (!made.hinges[i] || !made.hinges[i]->inSimulation()) continue;
    EXPECT_TRUE(waits.hinges[i]->inSimulation());
    EXPECT_EQ(waits.hinges[i]->jointAngle(), made.hinges[i]->jointAngle()) << "hinge " << i << " while walking";
  }
  const std::vector<float> before = made.poses();
  for (Figure* f : {&waits, &made}) {
    f->letGo();
    f->step(150);
  }
  EXPECT_GT(made.world->box2dWorld().GetJointCount(), 0);
  EXPECT_EQ(waits.world->box2dWorld().GetJointCount(), made.world->box2dWorld().GetJointCount());
  EXPECT_EQ(waits.poses(), made.poses()) << "the ragdoll fell otherwise";
  for (size_t i = 0; i < waits.hinges.size(); ++i) {
    if (!made.hinges[i] || !made.hinges[i]->inSimulation()) continue;
    EXPECT_EQ(waits.hinges[i]->jointAngle(), made.hinges[i]->jointAngle()) << "hinge " << i;
  }
  EXPECT_NE(made.poses(), before) << "the limbs fell or swung";
}

INSTANTIATE_TEST_SUITE_P(
    Walks, KinematicFigure,
    ::testing::Values(WaitCase{"walks", false, nullptr}, WaitCase{"with_a_hat", true, nullptr},
                      WaitCase{"loses_an_arm", false,
                               [](Figure& f) {
                                 f.engine.activeScene().destroy(*f.parts[2]);
                                 f.parts[2] = nullptr;
                                 f.hinges[1] = nullptr;
                               }},
                      WaitCase{"loses_its_trunk", false,
                               [](Figure& f) {
                                 // The hinges hold to the world where they are.
                                 f.engine.activeScene().destroy(*f.parts[0]);
                                 f.parts[0] = nullptr;
                               }},
                      WaitCase{"gets_new_limits", false, [](Figure& f) { f.hinges[3]->setLimits({-10, 10}); }},
                      WaitCase{"one_limb_let_go_early", false,
                               [](Figure& f) { f.parts[4]->getComponent<Rigidbody2D>()->setBodyType(BodyType::Dynamic); }},
                      WaitCase{"a_hinge_switched_off_and_on", false,
                               [](Figure& f) {
                                 f.hinges[0]->setEnabled(false);
                                 f.step(2);
                                 f.hinges[0]->setEnabled(true);
                               }}),
    [](const ::testing::TestParamInfo<WaitCase>& i) { return std::string(i.param.name); });

TEST(KinematicFigureCost, HingesBetweenKinematicLimbsStayOutOfTheStep) {
  Figure f(false, false);
  f.walk(10);
  EXPECT_EQ(f.world->box2dWorld().GetJointCount(), 0);
  f.letGo();
  f.step(1);
  EXPECT_EQ(f.world->box2dWorld().GetJointCount(), 5);
}

}  // namespace
}  // namespace um::test
