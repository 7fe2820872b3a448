// The self-firing gun: its rate, its shells, the last shell and a run without any.
#include "CreatureFixture.h"
#include "creatures/Gun.h"
#include "creatures/TntBox.h"
#include "platform/render/SpriteRenderer.h"

using namespace um;
using um::test::CreatureTest;

namespace {

// Puts a standing car with a gun into a run. Shells must be set before the gun's first frame,
// which is why carWithGun takes the count and steps once before returning.
class GunTest : public CreatureTest {
 public:
  // A car standing at x 0 with the gun on its roof; zombies at the given x stand in its reach.
  Gun& carWithGun(int ammo, bool blood = true) {
    GameController& gc = controller(0, blood);
    gc.ammo = ammo;
    ground();
    SceneObject& c = car({0, 0.9f}, {0, 0}, {3, 1.4f});
    // Kinematic, so zombies or a blast cannot push the car and change the distances to the
    // targets.
    c.getComponent<Rigidbody2D>()->setBodyType(BodyType::Kinematic);
    gunObj = mountGun(c, {0, 0.9f}, 8.0f);
    step();  // the gun's start sees the shells of the run
    return *gunObj->getComponent<Gun>();
  }
  std::vector<Zombie*> zombiesAt(std::initializer_list<float> xs) {
    std::vector<Zombie*> out;
    for (float x : xs) {
      SceneObject& z = zombie({x, 0});
      // Without walking speed the zombies stay at the given x, so the outcome depends on the gun
      // alone.
      z.getComponent<Zombie>()->speed = 0;
      out.push_back(z.getComponent<Zombie>());
    }
    return out;
  }
  int alive(const std::vector<Zombie*>& zs) {
    int n = 0;
    for (auto* z : zs) n += z->live;
    return n;
  }
  Ref<SceneObject> gunObj;
};

}  // namespace

TEST_F(GunTest, FiresAtMostOncePerTenthOfASecondOneShellEach) {
  Gun& gun = carWithGun(10);
  auto zs = zombiesAt({3, 4, 5, 6, 7});
  GameController& gc = *gcRef;
  int dest0 = gc.sc_dest;
  std::vector<double> shotTimes;
  // Sixty frames are 1.2 s, ample for five shots. Comparing the counter around each step dates a
  // shot to its frame.
  for (int i = 0; i < 60; ++i) {
    int before = gun.shotsFired();
    step();
    if (gun.shotsFired() != before) shotTimes.push_back(engine.time().gameTime);
  }
  ASSERT_EQ(shotTimes.size(), 5u);
  for (size_t i = 1; i < shotTimes.size(); ++i) {
    double gap = shotTimes[i] - shotTimes[i - 1];
    EXPECT_GE(gap, 0.1 - 1e-6) << "shot " << i;
    // The gun can only fire on a frame, and frames are 0.02 s apart, so up to 0.02 s may be added
    // to the 0.1 s wait. The 1e-6 absorbs rounding.
    EXPECT_LE(gap, 0.12 + 1e-6) << "the next target is shot as soon as the gun is ready";
  }
  EXPECT_EQ(alive(zs), 0);
  EXPECT_EQ(gc.ammo, 5);
  EXPECT_EQ(gc.killed_zombies, 5);
  // The fixture sets the score multiplier to 2, so five kills bring 10.
  EXPECT_EQ(gc.sc_dest - dest0, 5 * 2) << "a gun kill scores through the zombie";
  EXPECT_EQ(haptics.pulses, 5) << "every shot vibrates";
  EXPECT_GE(count("blood"), 1);
}

TEST_F(GunTest, SlowMotionKeepsTheRateInGameTime) {
  Gun& gun = carWithGun(10);
  auto zs = zombiesAt({3, 4, 5, 6, 7});
  gcRef->isSlowmo = true;  // the run controller sets the time scale 0.25 and the 0.005 s step
  step();
  // The gun may already have fired in the step above, so the limits below count from here.
  int first = gun.shotsFired();
  double t0 = engine.time().gameTime;
  // Two seconds of real time are half a second of game time: at most five shots.
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);
  EXPECT_NEAR(engine.time().gameTime - t0, 0.5, 0.01);
  EXPECT_LE(gun.shotsFired() - first, 5);
  EXPECT_GE(gun.shotsFired() - first, 4);
  // Every shot since the start must have killed exactly one zombie, including any fired before the
  // count began.
  EXPECT_EQ(5 - alive(zs), gun.shotsFired());
}

TEST_F(GunTest, LastShellIsFiredThenZombiesPassUntouched) {
  Gun& gun = carWithGun(1);
  auto zs = zombiesAt({3, 5});
  seconds(1);
  EXPECT_EQ(alive(zs), 1);
  EXPECT_EQ(gcRef->ammo, 0);
  EXPECT_EQ(gun.shotsFired(), 1);
  EXPECT_TRUE(gunObj->activeSelf()) << "the gun stays on the car";
}

TEST_F(GunTest, RunWithoutShellsHasNoGun) {
  carWithGun(0);
  // The step inside carWithGun has already run the gun's start with no shells, and that switched
  // it off.
  EXPECT_FALSE(gunObj->activeSelf());
  auto zs = zombiesAt({3});
  gcRef->ammo = 5;  // shells added later do not bring it back
  seconds(1);
  EXPECT_FALSE(gunObj->activeSelf());
  EXPECT_EQ(alive(zs), 1);
}

TEST_F(GunTest, ShotBlowsUpAnExplosiveBoxWhateverItsSpeed) {
  carWithGun(3);
  const Template* tnt = nullptr;
  TemplateLibrary lib;
  addCreatureTemplates(lib);
  tnt = lib.find("tnt_box");
  ASSERT_TRUE(tnt);
  // The box is placed at rest with no car moving towards it, so only the gun can set it off.
  SceneObject& box = scene().instantiate(*tnt, {4, 0.45f, 0});
  Ref<SceneObject> ref = box;
  int dest0 = gcRef->sc_dest;
  seconds(0.2f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(gcRef->sc_dest - dest0, 1);
  EXPECT_EQ(gcRef->ammo, 2);
  EXPECT_EQ(haptics.pulses, 2) << "one for the blast, one for the shot";
}

TEST_F(GunTest, BloodOffMeansNoSplashFromTheGun) {
  carWithGun(3, false);
  auto zs = zombiesAt({3});
  seconds(0.5f);
  EXPECT_EQ(alive(zs), 0);
  EXPECT_EQ(count("blood"), 0);
}

TEST_F(GunTest, KillAfterTheRunEndsUsesAShellWithoutScore) {
  carWithGun(3);
  // Ended before the zombie appears, so its death falls wholly after the run.
  gcRef->isFinish = true;
  auto zs = zombiesAt({3});
  seconds(0.5f);
  EXPECT_EQ(alive(zs), 0);
  EXPECT_EQ(gcRef->ammo, 2);
  EXPECT_EQ(gcRef->sc_dest, 0);
}

TEST_F(GunTest, MuzzleFlashShowsWhileFiringAndHidesAfter) {
  Gun& gun = carWithGun(1);
  zombiesAt({3});
  bool sawFlash = false, sawFiring = false;
  for (int i = 0; i < 10; ++i) {
    step();
    // Flash and firing flag may last only a few frames, so each frame is sampled and any sighting
    // is kept.
    sawFlash |= gun.fire->color.a == 1;
    sawFiring |= gun.isFire;
  }
  EXPECT_TRUE(sawFlash);
  EXPECT_TRUE(sawFiring);
  // Another 0.4 s without shells or further shots, after which both signs must have cleared.
  step(20);
  EXPECT_FALSE(gun.isFire);
  EXPECT_EQ(gun.fire->color.a, 0);
}
