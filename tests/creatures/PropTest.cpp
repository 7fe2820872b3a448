// Explosive boxes, crates, brick walls and burning.
#include "CreatureFixture.h"
#include "creatures/BangTnt.h"
#include "creatures/BrickWall.h"
#include "creatures/EmptyBox.h"
#include "creatures/Flameable.h"
#include "creatures/OnFlame.h"
#include "creatures/TntBox.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/render/ParticleEmitter.h"

using namespace um;
using um::test::CreatureTest;

namespace {

class PropTest : public CreatureTest {
 public:
  PropTest() { addCreatureTemplates(lib); }
  SceneObject& make(const char* name, Vec2 at) {
    const Template* t = lib.find(name);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(t) << name;
    return scene().instantiate(*t, {at.x, at.y, 0});
  }
  TemplateLibrary lib;
};

}  // namespace

TEST_F(PropTest, ExplosiveBoxTouchedGentlyByTheCarExplodesWithoutScore) {
  GameController& gc = controller();
  gc.speed = 25;  // fast enough for slow motion
  ground();
  // The Ref turns empty once the box is destroyed, which ends the loop below and is the check that
  // it exploded.
  Ref<SceneObject> box = make("tnt_box", {0, 0.45f});
  car({-2.2f, 0.8f}, {1.5f, 0}, {3, 1.2f});
  for (int i = 0; i < 60 && box; ++i) step();
  EXPECT_FALSE(box);
  EXPECT_TRUE(shaking()) << "a camera shake is asked for";
  EXPECT_EQ(haptics.pulses, 0) << "no vibration for a gentle touch";
  // The gentle touch sets off the same blast and shake as a fast one, but neither the point nor
  // the vibration.
  EXPECT_EQ(gc.sc_dest, 0);
  EXPECT_TRUE(gc.isSlowmo) << "slow motion is asked for";
  EXPECT_EQ(count("explosion"), 1) << "the explosion object stays in the world on its own";
  seconds(3.0f);  // slow motion: 1 s of game time is longer
  EXPECT_EQ(count("explosion"), 0) << "and goes after 1 s";
}

TEST_F(PropTest, ExplosiveBoxStillFastAfterAContactExplodesAndScoresOne) {
  GameController& gc = controller();
  ground();
  // Skidding along the ground at 13: still fast after the contact.
  SceneObject& b = make("tnt_box", {0, 0.6f});
  b.getComponent<Rigidbody2D>()->setVelocity({13, -1});
  Ref<SceneObject> box = b;
  for (int i = 0; i < 30 && box; ++i) step();
  EXPECT_FALSE(box);
  // A score through the car's multiplier would be 2 even for car 0, as the crate tests show, so 1
  // can only be the box's own point.
  EXPECT_EQ(gc.sc_dest, 1) << "exactly 1, without the car's multiplier";
  EXPECT_EQ(haptics.pulses, 1);
  // Dropped straight down, a box stops on the ground: the speed after the contact is what counts.
  SceneObject& drop = make("tnt_box", {20, 6});
  drop.getComponent<Rigidbody2D>()->setVelocity({0, -14});
  Ref<SceneObject> dropRef = drop;
  seconds(1);
  EXPECT_TRUE(dropRef);
  EXPECT_EQ(gc.sc_dest, 1);
}

TEST_F(PropTest, ExplosiveBoxStruckFastByTheCarExplodesAndScoresOne) {
  GameController& gc = controller();
  ground();
  Ref<SceneObject> box = make("tnt_box", {0, 0.45f});
  car({-2.4f, 0.8f}, {16, 0}, {3, 1.2f});
  for (int i = 0; i < 30 && box; ++i) step();
  EXPECT_FALSE(box);
  // Being struck by the car doesn't change the amount: the box still gives its single point.
  EXPECT_EQ(gc.sc_dest, 1);
  EXPECT_EQ(haptics.pulses, 1) << "vibrates as it is still fast after the car's touch";
  EXPECT_TRUE(shaking());
}

TEST_F(PropTest, DestroyBoxScoresEvenAfterTheRunHasEnded) {
  GameController& gc = controller();
  SceneObject& b = make("tnt_box", {0, 0.45f});
  step();
  // A zombie killed after this flag is set gives no score. The box doesn't follow that rule.
  gc.isFinish = true;
  b.getComponent<TntBox>()->DestroyBox();
  EXPECT_EQ(gc.sc_dest, 1);
}

TEST_F(PropTest, ExplosionKillsZombiesInItsReachWithoutScoreAndPushesBriefly) {
  GameController& gc = controller();
  ground();
  SceneObject& b = make("tnt_box", {0, 0.45f});
  std::vector<Zombie*> near, far;
  for (float x : {-2.0f, 1.5f, 3.0f}) near.push_back(zombie({x, 0}).getComponent<Zombie>());
  far.push_back(zombie({9, 0}).getComponent<Zombie>());
  // Standing still keeps the zombies at their places: three within 3 units of the box and one at
  // 9, beyond the blast.
  for (auto* z : near) z->speed = 0;
  far[0]->speed = 0;
  step();
  // The explosion object is a child of the box and the boom a child of that, so both must be
  // looked up before DestroyBox removes the box.
  SceneObject* area = b.find("explosion");
  ASSERT_TRUE(area);
  Ref<PointEffector2D> push = area->getComponent<PointEffector2D>();
  Ref<SceneObject> boom = area->find("boom");
  ASSERT_TRUE(boom);
  Ref<SceneObject> areaRef = area;
  b.getComponent<TntBox>()->DestroyBox();
  step(2);
  EXPECT_TRUE(boom->getComponent<AudioSource>()->isPlaying()) << "the bang";
  // The plain pointers are still valid, since a dead zombie stays in the scene for 10 s.
  for (auto* z : near) EXPECT_FALSE(z->live);
  EXPECT_TRUE(far[0]->live);
  EXPECT_EQ(gc.killed_zombies, 3);
  // Three kills by the blast add nothing to the score.
  EXPECT_EQ(gc.sc_dest, 1) << "only the box's own point";
  // Two steps are 0.04 s, just inside the 0.05 s of the push. The next 0.1 s takes it well past
  // the end.
  EXPECT_TRUE(push);
  seconds(0.1f);
  EXPECT_FALSE(push) << "the push lasts 0.05 s";
  seconds(1.5f);
  EXPECT_FALSE(areaRef) << "the explosion object goes after 1 s";
  // The boom began under the explosion object and is still here after it, so it must have been
  // taken out from under it before the removal.
  ASSERT_TRUE(boom) << "its boom rolls on";
  EXPECT_TRUE(boom->getComponent<AudioSource>()->isPlaying());
  seconds(4);
  EXPECT_FALSE(boom) << "and goes when it falls silent";
}

// breaksOnContact takes plain values, so each kind of crate is checked without a scene or physics.
TEST(CrateRules, BreakTestsByKind) {
  struct Case {
    bool wood, hard;
    int layer;
    float speed;
    bool breaks;
  } cases[] = {
      // plain: the car (body or wheel) or its own speed of 5
      {false, false, 8, 0, true},   {false, false, 9, 0, true},   {false, false, 0, 4.9f, false},
      {false, false, 12, 5, true},  {false, false, 8, 7, true},
      // wood: only the car's body, or its own speed of force_dest (10)
      {true, false, 8, 0, true},    {true, false, 9, 0, false},   {true, false, 9, 9.9f, false},
      {true, false, 12, 10, true},
      // hard wood: never by the car alone
      {true, true, 8, 0, false},    {true, true, 8, 9.9f, false}, {true, true, 8, 10, true},
      {true, true, 12, 12, true},
  };
  // Both speed limits are inclusive: 5 breaks a plain crate and 4.9 doesn't, 10 breaks a wooden
  // one and 9.9 doesn't. The rows with layer 12 show that enough speed breaks a crate whatever it
  // touches.
  for (const Case& c : cases)
    EXPECT_EQ(EmptyBox::breaksOnContact(c.wood, c.hard, 10, c.layer, c.speed), c.breaks)
        << "wood " << c.wood << " hard " << c.hard << " layer " << c.layer << " speed " << c.speed;
}

TEST_F(PropTest, CratePassingBothTestsBreaksAndScoresOnce) {
  GameController& gc = controller(1);
  // The car stays well away from the crate. The contacts below are made by hand, so their number
  // is known.
  SceneObject& c = car({-5, 3}, {10, 0});
  SceneObject& crate = make("crate", {0, 3});
  step();
  crate.getComponent<Rigidbody2D>()->setVelocity({8, 0});  // faster than 5 after the car's hit
  auto* box = crate.getComponent<EmptyBox>();
  box->onCollisionEnter2D(contact(c, crate));
  // The car's layer and the crate's speed of 8 would each break it, and the contact comes twice.
  // Once live is false, nothing more may be scored.
  box->onCollisionEnter2D(contact(c, crate));
  EXPECT_FALSE(box->live);
  EXPECT_EQ(gc.sc_dest, 2 * 2) << "one ScoreUpDest of car 1";
  // The crate is removed at the end of a frame, so it can be counted as gone only after a step.
  step();
  EXPECT_EQ(count("crate"), 0);
  EXPECT_EQ(count("debris"), 1) << "the debris is released";
  seconds(1.1f);
  EXPECT_EQ(count("debris"), 0) << "and removed after 1 s";
}

TEST_F(PropTest, CratesRammedByTheCar) {
  GameController& gc = controller();
  ground();
  Ref<SceneObject> plain = make("crate", {0, 0.4f});
  // Set 20 units from the plain crate and given its own car, so the two trials don't touch each
  // other.
  Ref<SceneObject> hard = make("crate_hard", {20, 0.5f});
  car({-2.5f, 0.8f}, {3, 0}, {3, 1.2f});
  car({17.5f, 0.8f}, {3, 0}, {3, 1.2f});
  seconds(1);
  EXPECT_FALSE(plain) << "the car's touch breaks a plain crate";
  EXPECT_TRUE(hard) << "a hard crate pushed slowly holds";
  // 2 is one crate's score with car 0, so the hard crate added nothing.
  EXPECT_EQ(gc.sc_dest, 2);
}

TEST_F(PropTest, FixedCratesLetGoWhenANeighbourBreaks) {
  controller();
  ground();
  SceneObject& stack = make("crates_fixed", {0, 0});
  step();
  std::vector<SceneObject*> crates;
  for (auto* ch : stack.children()) crates.push_back(ch);
  ASSERT_EQ(crates.size(), 3u);
  // The top crate rests on both others: its first joint leads to crate 0 and its second to crate
  // 1.
  auto* top = crates[2]->getComponent<EmptyBox>();
  ASSERT_TRUE(top->isJoint);
  ASSERT_EQ(top->joint.size(), 2u);
  EXPECT_TRUE(top->joint[0]->enabled());
  // After this crates[0] is about to be destroyed, so its pointer isn't used again.
  crates[0]->getComponent<EmptyBox>()->Break();
  step();  // the crate goes at the end of the frame
  step();  // its neighbours notice on the next
  EXPECT_FALSE(top->joint[0]->enabled()) << "the joint to the broken crate";
  EXPECT_TRUE(top->joint[1]->enabled()) << "the joint to the crate still there";
  EXPECT_FALSE(crates[1]->getComponent<EmptyBox>()->joint[0]->enabled());
}

TEST_F(PropTest, FixedJointWithoutConnectedBodyIsDisabledOnTheFirstFrame) {
  controller();
  SceneObject& crate = scene().instantiate(Template{"c", [this](SceneObject& r) {
    lib.find("crate")->build(r);
    // Added inside the template, so the joint is in place before the crate's first frame. No
    // connected body is set on it.
    r.addComponent<FixedJoint2D>();
  }});
  step();
  auto* box = crate.getComponent<EmptyBox>();
  ASSERT_TRUE(box->isJoint);
  EXPECT_FALSE(box->joint[0]->enabled());
}

TEST_F(PropTest, BrickWallFallsOnceWhenTheCarArrives) {
  controller();
  ground();
  SceneObject& wall = make("brick_wall", {0, 0});
  step();
  auto* bw = wall.getComponent<BrickWall>();
  ASSERT_GT(bw->bodys.size(), 20u);
  // Until the car comes the bricks are kinematic, so neither gravity nor a push moves them.
  for (auto& b : bw->bodys) EXPECT_EQ(b->bodyType(), BodyType::Kinematic);
  // A crate rolling in does nothing.
  SceneObject& crate = make("crate", {-2.0f, 0.4f});
  // At 3 units per second for half a second the crate travels up to 1.5 units, from -2 towards the
  // wall at 0.
  crate.getComponent<Rigidbody2D>()->setVelocity({3, 0});
  seconds(0.5f);
  EXPECT_FALSE(bw->isActivated);
  car({-5, 1.0f}, {6, 0}, {3, 1.2f});
  seconds(1);
  EXPECT_TRUE(bw->isActivated);
  EXPECT_TRUE(wall.getComponent<AudioSource>()->isPlaying()) << "the bricks crash";
  for (auto& b : bw->bodys) {
    // A brick's Ref may have turned empty by now, so only those still in the scene are checked.
    if (b) {
      EXPECT_EQ(b->bodyType(), BodyType::Dynamic);
    }
  }
}

TEST_F(PropTest, BurnsForTenSecondsAfterTheLastTouchOfFire) {
  controller();
  ground();
  SceneObject& fire = make("fire", {0, 0});
  SceneObject& barrel = make("barrel_burnable", {-4, 0.5f});
  step();
  auto* f = barrel.getComponent<Flameable>();
  // The flame object exists from the start and is only switched off, so catching fire activates it
  // instead of creating it.
  ASSERT_TRUE(f->_flame);
  EXPECT_FALSE(f->_flame->activeSelf());
  Collider2D& flameTrigger = *fire.getComponent<Collider2D>();
  // The touch is handed over by hand. The barrel lies 4 units from the fire, so no real contact
  // disturbs the timing.
  f->onTriggerEnter2D(flameTrigger);
  step();
  EXPECT_TRUE(f->isFlame);
  EXPECT_TRUE(f->_flame->activeSelf());
  seconds(5);
  f->onTriggerEnter2D(flameTrigger);  // a new touch restarts the ten seconds
  seconds(9.8f);
  // 14.8 s after the first touch but 9.8 s after the second: without the restart the flame would
  // have gone out long ago. The next 0.4 s brings it to 10.2 s.
  EXPECT_TRUE(f->_flame->activeSelf());
  seconds(0.4f);
  EXPECT_FALSE(f->_flame->activeSelf());
  EXPECT_FALSE(f->isFlame);
  EXPECT_TRUE(f->_flame) << "the flame stays for the next fire";
  // Something that is not fire does nothing.
  SceneObject& other = make("crate", {10, 0.4f});
  step();
  f->onTriggerEnter2D(*other.getComponent<Collider2D>());
  step();
  EXPECT_FALSE(f->isFlame);
}

TEST_F(PropTest, BarrelRollingIntoTheFireCatches) {
  controller();
  ground();
  make("fire", {0, 0});
  SceneObject& barrel = make("barrel_burnable", {-3, 0.5f});
  // Here the physics delivers the trigger itself. At 7 units per second the barrel needs less than
  // half a second to cover the 3 units, and once alight it burns longer than the rest of the test.
  barrel.getComponent<Rigidbody2D>()->setVelocity({7, 0});
  seconds(1.5f);
  EXPECT_TRUE(barrel.getComponent<Flameable>()->isFlame);
}

// The result is twice the speed, held between 1 and 10: 0.3 gives 0.6 and is raised to 1, 2 gives
// 4, and 30 gives 60 and is cut to 10.
TEST(OnFlameSpeed, FollowsTwiceTheBodySpeedBetweenOneAndTen) {
  struct Case {
    float speed, sim;
  } cases[] = {{0, 1}, {0.3f, 1}, {0.5f, 1}, {2, 4}, {4.9f, 9.8f}, {5, 10}, {30, 10}};
  for (auto c : cases) EXPECT_FLOAT_EQ(OnFlame::simulationSpeedFor(c.speed), c.sim) << c.speed;
}

TEST_F(PropTest, FlameFollowsItsBodyAndRunsItsEmittersAtThatSpeed) {
  controller();
  SceneObject& barrel = make("barrel_burnable", {0, 5});
  step();
  auto* f = barrel.getComponent<Flameable>();
  // Switched on directly, so only the following is tested and not the catching.
  f->_flame->setActive(true);
  // Without gravity the speed stays at exactly 3, and the emitters must then run at 2 x 3 = 6.
  barrel.getComponent<Rigidbody2D>()->setGravityScale(0);
  barrel.getComponent<Rigidbody2D>()->setVelocity({3, 0});
  step(3);
  auto* on = f->_flame->getComponent<OnFlame>();
  EXPECT_FLOAT_EQ(on->hSliderValue, 6);
  ASSERT_FALSE(on->ps.empty());
  for (auto& e : on->ps) EXPECT_FLOAT_EQ(e->simulationSpeed, 6);
  Vec3 b = barrel.transform().position(), p = on->ps[0]->gameObject().transform().position();
  // The flame may trail the body by one step, which at 3 units per second is 0.06. There is no
  // vertical motion, so y is held more tightly.
  EXPECT_NEAR(p.x, b.x, 0.07f);
  EXPECT_NEAR(p.y, b.y, 0.01f);
}
