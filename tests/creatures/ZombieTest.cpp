// The zombie's three deaths and what each does; the car's push; the first limb; one kill per zombie.
#include "CreatureFixture.h"
#include "content/creatures/CreatureCollisions.h"
#include "creatures/LimbAnimator.h"
#include "creatures/ZombiePart.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/audio/AudioSource.h"

using namespace um;
using um::test::CreatureTest;

namespace {

// The three ways a zombie can die, each with its own entry point in Zombie. kill maps one to the
// other.
enum class Death { Car, Gun, Bang };

// One row of the table of effects: what this way of dying does beyond what all three share.
struct DeathCase {
  Death path;
  bool scores;
  bool tearsFirstLimb;  // with the car faster than 15
  bool splash;          // with blood on
  bool voice;
};

class ZombieDeath : public CreatureTest, public ::testing::WithParamInterface<DeathCase> {};

// Only the Car path uses the car, through a contact made by hand, so no collision has to happen.
// The other two ignore it.
void kill(Death d, Zombie& z, SceneObject& car) {
  switch (d) {
    case Death::Car: z.HitByCar(CreatureTest::contact(car, z.gameObject())); break;
    case Death::Gun: z.DieZombie(); break;
    case Death::Bang: z.BangZombie(); break;
  }
}

// Names each run after its way of dying. The names must differ from one another, as gtest requires
// within a suite.
std::string deathName(const ::testing::TestParamInfo<DeathCase>& info) {
  switch (info.param.path) {
    case Death::Car: return "Car";
    case Death::Gun: return "Gun";
    default: return "Bang";
  }
}

}  // namespace

TEST_P(ZombieDeath, HasItsRowOfEffects) {
  const DeathCase& dc = GetParam();
  GameController& gc = controller(2);
  // Above 15, so a car hit is fast enough to tear off the first limb.
  gc.speed = 20;
  // The local variable hides the fixture's method of the same name, even in its own initializer,
  // hence this->. The car is 30 units off and never gets near the zombie during the kill.
  SceneObject& car = this->car({-30, 5}, {12, 0});
  SceneObject& zo = zombie({0, 0});
  step();
  Zombie& z = *zo.getComponent<Zombie>();
  // A Ref, so that it turns empty if the joint is destroyed. That is how a torn limb is recognised
  // below.
  Ref<HingeJoint2D> firstHinge = z.bodys[0]->gameObject().getComponent<HingeJoint2D>();
  ASSERT_TRUE(firstHinge);
  int dest = gc.sc_dest;

  kill(dc.path, z, car);
  EXPECT_FALSE(z.live);
  // A kill is worth 2 x (car + 1), which is 6 for car 2.
  EXPECT_EQ(gc.sc_dest - dest, dc.scores ? 2 * (2 + 1) : 0);
  EXPECT_EQ(gc.killed_zombies, 1);
  EXPECT_EQ(count("blood"), dc.splash ? 1 : 0);
  EXPECT_EQ(zo.getComponent<AudioSource>()->isPlaying(), dc.voice);
  // What every death shares.
  EXPECT_FALSE(z.capsule->enabled());
  for (auto& b : z.bodys) {
    EXPECT_EQ(b->bodyType(), BodyType::Dynamic);
    EXPECT_EQ(b->gameObject().layer, Zombie::kDeadLimbLayer);
  }
  EXPECT_FALSE(z._anim->enabled());

  step();  // the end of the frame removes what was destroyed
  EXPECT_EQ(static_cast<bool>(firstHinge), !dc.tearsFirstLimb);
  EXPECT_FALSE(z.body) << "the walking body is removed";
  // A second death of any kind does nothing more.
  z.DieZombie();
  z.BangZombie();
  z.HitByCar(contact(car, zo));
  EXPECT_EQ(gc.killed_zombies, 1);
  EXPECT_EQ(gc.sc_dest - dest, dc.scores ? 6 : 0);

  Ref<SceneObject> root = zo;
  // Together with the step above this is 9.82 s after the death, just short of the 10 s. The next
  // 0.4 s passes it.
  seconds(9.8f);
  EXPECT_TRUE(root);
  seconds(0.4f);
  EXPECT_FALSE(root) << "a dead zombie is removed 10 s after its death";
  EXPECT_EQ(count("blood"), 0) << "a splash lasts 1 s";
}

// After the path the columns are score, first limb, splash and voice. The gun leaves the limb on,
// while the blast tears it off but gives no score, no splash and no voice.
INSTANTIATE_TEST_SUITE_P(Paths, ZombieDeath,
                         ::testing::Values(DeathCase{Death::Car, true, true, true, true},
                                           DeathCase{Death::Gun, true, false, false, true},
                                           DeathCase{Death::Bang, false, true, false, false}),
                         deathName);

// Each component is multiplied by 250 and then held between 500 and 2000, independently of the
// other: (30, 2.5) gives (7500, 625) and becomes (2000, 625), and (4, 1) gives (1000, 250) and
// becomes (1000, 500).
TEST(ZombiePush, ClampsEachComponentOfTheCarVelocity) {
  struct Case {
    Vec2 carVelocity;
    Vec2 push;
  } cases[] = {
      {{0, 0}, {500, 500}},        // a car at rest that the zombie walked into
      {{-12, 0}, {500, 500}},      // a car moving left: still flung forward and up
      {{-3, -40}, {500, 500}},
      {{4, 1}, {1000, 500}},
      {{8, 8}, {2000, 2000}},      // 8 x 250 is the cap exactly
      {{30, 9}, {2000, 2000}},     // a fast car
      {{30, 2.5f}, {2000, 625}},
  };
  for (const Case& c : cases) {
    // The second argument holds the lower and the upper limit, used for both components.
    Vec2 p = Zombie::carHitPush(c.carVelocity, {500, 2000});
    EXPECT_FLOAT_EQ(p.x, c.push.x) << c.carVelocity.x << "," << c.carVelocity.y;
    EXPECT_FLOAT_EQ(p.y, c.push.y) << c.carVelocity.x << "," << c.carVelocity.y;
  }
}

TEST_F(CreatureTest, CarHitPushesEveryLimbForwardAndUpByARandomShare) {
  controller();
  SceneObject& car = this->car({-30, 5}, {-6, 0});  // backing into the zombie
  SceneObject& zo = zombie({0, 3});
  step();
  Zombie& z = *zo.getComponent<Zombie>();
  std::vector<Vec2> before;
  // Velocities are noted just before the hit, so only the change caused by it is measured.
  for (auto& b : z.bodys) before.push_back(b->velocity());
  z.HitByCar(contact(car, zo));
  // The car's -6 would give -1500, which is raised to the lower limit of 500, so a car that is
  // backing still throws the zombie forward.
  EXPECT_EQ(z._velocity, (Vec2{500, 500}));
  step();
  // A force of 500 x [0.1, 1] over one step of 0.02 s on a limb of mass 1: 1 to 10 units per second,
  // less what the joints pass between the limbs.
  float total = 0;
  for (size_t i = 0; i < z.bodys.size(); ++i) {
    // The changes are summed because a single limb's share is random and is altered by its joints,
    // while what one limb passes to another cancels out in the sum.
    Vec2 dv = z.bodys[i]->velocity() - before[i];
    total += dv.x;
  }
  // Six limbs at 1 to 10 units per second each give 6 to 60 in all. With a tenth of margin on
  // either side the limits are 5.4 and 66.
  EXPECT_GT(total, 0.1f * 10 * 6 * 0.9f);
  EXPECT_LT(total, 1.0f * 10 * 6 * 1.1f);
}

// The limit is exclusive: 15 leaves the limb on and 15.001 takes it off.
TEST_F(CreatureTest, FirstLimbComesOffOnlyAboveSpeed15) {
  GameController& gc = controller();
  struct Case {
    float speed;
    bool off;
  } cases[] = {{0, false}, {15, false}, {15.001f, true}, {40, true}};
  float x = 0;
  for (const Case& c : cases) {
    // The controller's speed decides, not the body's: the car below has a velocity of 15 in all
    // four cases.
    gc.speed = c.speed;
    SceneObject& car = this->car({x - 30, 5}, {15, 0});
    SceneObject& zo = zombie({x, 0});
    // Each case gets its own place 10 units on, clear of the last zombie's remains.
    x += 10;
    step();
    Zombie& z = *zo.getComponent<Zombie>();
    Ref<HingeJoint2D> h = z.bodys[0]->gameObject().getComponent<HingeJoint2D>();
    z.HitByCar(contact(car, zo));
    step();
    EXPECT_EQ(!h, c.off) << "car speed " << c.speed;
  }
}

TEST_F(CreatureTest, OnlyTheCarLayersKillByContact) {
  GameController& gc = controller();
  SceneObject& zo = zombie({0, 0});
  SceneObject& other = this->car({-20, 5}, {10, 0});
  step();
  Zombie& z = *zo.getComponent<Zombie>();
  // One zombie serves for all these layers, since none of them may harm it. A kill at any layer
  // would spoil the ones after it, and the message names the layer.
  for (int layer : {0, 7, 10, 11, 12, 14}) {
    other.layer = layer;
    z.HitByCar(contact(other, zo));
    EXPECT_TRUE(z.live) << "layer " << layer;
  }
  // The same object with the same contact now kills, so the layer alone makes the difference.
  other.layer = layers::kCarWheels;
  z.HitByCar(contact(other, zo));
  EXPECT_FALSE(z.live);
  EXPECT_EQ(gc.killed_zombies, 1);
}

namespace {
// Counts the car's contacts that reach the zombie's root.
class CarContacts : public Component {
 public:
  // The physics step of each car contact. The test reads only whether there was one, to know that
  // the car has arrived.
  std::vector<int> stepsOfEnter;
  void onCollisionEnter2D(const Collision2D& c) override {
    if (Zombie::isCarLayer(c.collider->layer())) stepsOfEnter.push_back(engine().physicsSteps());
  }
};
}  // namespace

TEST_F(CreatureTest, CarStrikingWithBodyAndWheelInOneStepKillsOnce) {
  GameController& gc = controller(1);
  ground();
  SceneObject& zo = zombie({0, 0});
  // A zombie that stands still is met by body and wheel at a known place.
  zo.getComponent<Zombie>()->speed = 0;
  auto& seen = zo.addComponent<CarContacts>();
  // Body and front wheel end at the same x, so both reach the capsule in the same step.
  SceneObject& c = car({-4, 1.4f}, {14, 0}, {3, 1});
  SceneObject& wheel = scene().createObject("wheel", &c);
  wheel.layer = layers::kCarWheels;
  // The wheel's front is at 1.1 + 0.4 = 1.5, the same as half the body's length of 3.
  wheel.transform().setLocalPosition({1.1f, -0.8f, 0});
  wheel.addComponent<CircleCollider2D>(0.4f);
  for (int i = 0; i < 30 && seen.stepsOfEnter.empty(); ++i) step();
  // Runs on after the first contact, so that a later one from the other part of the car would show
  // up as a second kill.
  step(5);
  ASSERT_FALSE(seen.stepsOfEnter.empty());
  EXPECT_FALSE(zo.getComponent<Zombie>()->live);
  EXPECT_EQ(gc.killed_zombies, 1);
  // One kill with car 1 is 2 x (1 + 1) = 4. Two would give 8.
  EXPECT_EQ(gc.sc_dest, 2 * 2);

  // The same two contacts handed over one after the other, as one step may deliver them.
  SceneObject& other = zombie({10, 0});
  step();
  Zombie& z2 = *other.getComponent<Zombie>();
  // Counted now because the first zombie's splash may still be in the scene, so only the increase
  // is compared.
  int splashes = count("blood");
  z2.onCollisionEnter2D(contact(c, other));
  // A copy of the body's contact with the wheel's collider put in, so the two differ only in which
  // part of the car struck.
  Collision2D byWheel = contact(c, other);
  byWheel.collider = wheel.getComponent<Collider2D>();
  z2.onCollisionEnter2D(byWheel);
  EXPECT_EQ(gc.killed_zombies, 2);
  EXPECT_EQ(gc.sc_dest, 2 * 2 * 2);
  EXPECT_EQ(count("blood"), splashes + 1);
}

TEST_F(CreatureTest, ZombieWalkingIntoACarAtRestDiesAndScores) {
  GameController& gc = controller();
  ground();
  SceneObject& zo = zombie({2.5f, 0});
  // The car covers x from -1.5 to 1.5, and the zombie starts at 2.5 and walks into it. The loop
  // allows 200 steps and ends at the death.
  car({0, 0.8f}, {0, 0}, {3, 1.4f});
  Zombie& z = *zo.getComponent<Zombie>();
  float x0 = zo.transform().position().x;
  for (int i = 0; i < 200 && z.live; ++i) step();
  EXPECT_LT(zo.transform().position().x, x0) << "it walks along -x";
  EXPECT_FALSE(z.live);
  // A car at rest gives 0 in both components, and the lower limit raises each to 500.
  EXPECT_EQ(z._velocity, (Vec2{500, 500}));
  EXPECT_EQ(gc.sc_dest, 2);
  EXPECT_EQ(gc.killed_zombies, 1);
}

TEST_F(CreatureTest, KillAfterTheRunHasEndedCountsWithoutScore) {
  GameController& gc = controller();
  SceneObject& c = car({-20, 5}, {10, 0});
  std::vector<Zombie*> zs;
  for (int i = 0; i < 3; ++i) zs.push_back(zombie({i * 5.0f, 0}).getComponent<Zombie>());
  step();
  // Set before the kills. From here on a death still counts as a kill but adds nothing to the
  // score, whichever way it comes.
  gc.isFinish = true;
  zs[0]->HitByCar(contact(c, zs[0]->gameObject()));
  zs[1]->DieZombie();
  zs[2]->BangZombie();
  for (auto* z : zs) EXPECT_FALSE(z->live);
  EXPECT_EQ(gc.killed_zombies, 3);
  EXPECT_EQ(gc.sc_dest, 0);
}

TEST_F(CreatureTest, CutSceneZombiesDieByEveryPathWithoutCounting) {
  GameController& gc = controller();
  SceneObject& c = car({-20, 5}, {10, 0});
  ZombieOptions o;
  // Takes the zombie out of the kill count only. It still dies, and it still scores.
  o.cutScene = true;
  std::vector<Zombie*> zs;
  for (int i = 0; i < 3; ++i) zs.push_back(zombie({i * 5.0f, 0}, o).getComponent<Zombie>());
  step();
  zs[0]->HitByCar(contact(c, zs[0]->gameObject()));
  zs[1]->DieZombie();
  zs[2]->BangZombie();
  for (auto* z : zs) EXPECT_FALSE(z->live);
  EXPECT_EQ(gc.killed_zombies, 0);
  // The car and the gun give 2 each with car 0, and the blast gives nothing as usual.
  EXPECT_EQ(gc.sc_dest, 2 * 2) << "the car and the gun still score";
}

TEST_F(CreatureTest, BloodOffMakesNoSplash) {
  // The second argument switches blood off. The car and the gun are tried because those two make a
  // splash when it is on.
  GameController& gc = controller(0, false);
  SceneObject& c = car({-20, 5}, {10, 0});
  Zombie& a = *zombie({0, 0}).getComponent<Zombie>();
  Zombie& b = *zombie({5, 0}).getComponent<Zombie>();
  step();
  a.HitByCar(contact(c, a.gameObject()));
  b.DieZombie();
  EXPECT_EQ(count("blood"), 0);
  EXPECT_EQ(gc.killed_zombies, 2);
}

// controller() isn't called here, so HitByCar finds no run to report to and must still finish the
// death.
TEST_F(CreatureTest, WithoutARunControllerACarHitSkipsTheScoreButKills) {
  SceneObject& c = car({-20, 5}, {10, 0});
  Zombie& z = *zombie({0, 0}).getComponent<Zombie>();
  step();
  z.HitByCar(contact(c, z.gameObject()));
  EXPECT_FALSE(z.live);
}

TEST_F(CreatureTest, HangingZombieDanglesAndDoesNotWalk) {
  controller();
  ZombieOptions o;
  o.hanging = true;
  SceneObject& zo = zombie({0, 1}, o);
  step();
  Zombie& z = *zo.getComponent<Zombie>();
  // The option sets the speed to 0, and the limbs are dynamic while the zombie is alive, where a
  // walking one gets that only on its death.
  EXPECT_EQ(z.speed, 0);
  EXPECT_FALSE(z._anim->enabled());
  for (auto& b : z.bodys) EXPECT_EQ(b->bodyType(), BodyType::Dynamic);
  Vec3 torso0 = zo.find("torso")->transform().position();
  seconds(2);
  Vec3 torso1 = zo.find("torso")->transform().position();
  // The limbs are under gravity for two seconds, so without something holding them the torso would
  // fall far more than 0.2.
  EXPECT_NEAR(torso1.y, torso0.y, 0.2f) << "held up by its rope";
  // The root itself doesn't move: only the limbs swing.
  EXPECT_NEAR(zo.transform().position().x, 0, 1e-4f);
}

TEST_F(CreatureTest, SkeletonFallsApartAndTheHatComesOff) {
  controller();
  ZombieOptions o;
  o.skeleton = true;
  o.hat = true;
  SceneObject& zo = zombie({0, 0}, o);
  step();
  Zombie& z = *zo.getComponent<Zombie>();
  ASSERT_EQ(z.hinges.size(), 5u);
  z.DieZombie();
  // The five hinges and fix2d are switched off within DieZombie itself, so they are checked before
  // any step.
  for (auto& h : z.hinges) EXPECT_FALSE(h->enabled());
  EXPECT_FALSE(z.fix2d->enabled());
  SceneObject* hat = zo.find("hat");
  ASSERT_TRUE(hat);
  // The hat gets its speed from the physics, so one step has to run before it can be seen to rise.
  step();
  EXPECT_GT(hat->getComponent<Rigidbody2D>()->velocity().y, 0.0f) << "the hat flies up";
}

TEST_F(CreatureTest, ALimbTouchedByTheCarKillsItsZombieOnce) {
  GameController& gc = controller();
  SceneObject& c = car({-20, 5}, {10, 0});
  ZombieOptions o;
  // A hanging zombie's limbs are dynamic bodies while it lives, so the car can meet a limb first.
  o.hanging = true;
  SceneObject& zo = zombie({0, 1}, o);
  step();
  auto* legPart = zo.find("leg_front")->getComponent<ZombiePart>();
  auto* armPart = zo.find("arm_front")->getComponent<ZombiePart>();
  // ZombiePart passes the contact on to its zombie. The same leg twice and then an arm must come
  // to one death, so the guard has to be in the zombie and not in each part.
  legPart->onCollisionEnter2D(contact(c, *zo.find("leg_front")));
  legPart->onCollisionEnter2D(contact(c, *zo.find("leg_front")));
  armPart->onCollisionEnter2D(contact(c, *zo.find("arm_front")));
  EXPECT_FALSE(zo.getComponent<Zombie>()->live);
  EXPECT_EQ(gc.killed_zombies, 1);
  EXPECT_EQ(gc.sc_dest, 2);
}
