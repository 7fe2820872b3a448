// The older ragdoll figures: their states, the impact thresholds of their parts, the hurt flash.
#include <cmath>

#include "CreatureFixture.h"
#include "creatures/BodyOld.h"
#include "creatures/Enemy.h"
#include "creatures/RopeLine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/render/SpriteRenderer.h"

using namespace um;
using um::test::CreatureTest;

namespace {

// Adds the creature templates to the base run, so each test can build figures by name. Tests
// either let the physics bring about a collision or hand a made-up contact straight to a part,
// which gives exact control over the impact.
class FigureTest : public CreatureTest {
 public:
  FigureTest() { addCreatureTemplates(lib); }
  // The lookup result is dereferenced unchecked, so the name must be one that addCreatureTemplates
  // registers.
  SceneObject& make(const char* name, Vec2 at) {
    return scene().instantiate(*lib.find(name), {at.x, at.y, 0});
  }
  // Leaves out the root's own body and anything on the ground layer, so checks on body type and
  // gravity see only the figure's parts.
  static std::vector<Rigidbody2D*> partBodies(SceneObject& fig) {
    std::vector<Rigidbody2D*> out;
    for (auto* rb : fig.getComponentsInChildren<Rigidbody2D>())
      if (&rb->gameObject() != &fig && rb->gameObject().layer != layers::kGround) out.push_back(rb);
    return out;
  }
  // A contact of `part` with `other`, the part moving at `v` and the normal along x.
  static Collision2D hit(SceneObject& part, SceneObject& other, Vec2 v) {
    // The velocity is set on the real body, because the contact record itself carries none. The
    // part goes in as the second argument and so becomes the otherCollider side, with the striking
    // object as collider.
    part.getComponent<Rigidbody2D>()->setVelocity(v);
    Collision2D c = contact(other, part);
    return c;
  }
  TemplateLibrary lib;
};

}  // namespace

TEST_F(FigureTest, StatesOnCreation) {
  // Each row holds the state expected one frame after the figure is created. Only the posed and
  // walking figures begin with kinematic parts.
  struct Case {
    const char* name;
    BodyType parts;
    bool sleep;
    bool live;
    bool hang;
    bool anim;
  } cases[] = {
      {"figure_posed", BodyType::Kinematic, false, true, false, false},
      {"figure_walking", BodyType::Kinematic, false, true, false, true},
      {"figure_seated", BodyType::Dynamic, true, true, false, false},
      {"figure_hanging", BodyType::Dynamic, false, true, true, false},
      {"figure_fallen", BodyType::Dynamic, false, false, false, false},
  };
  ground();
  float x = 0;
  for (const Case& c : cases) {
    SceneObject& f = make(c.name, {x, 0});
    // Six units between figures keeps them from touching, since a contact would change the very
    // flags being checked.
    x += 6;
    step();
    auto* e = f.getComponent<Enemy>();
    EXPECT_EQ(e->sleep, c.sleep) << c.name;
    EXPECT_EQ(e->live, c.live) << c.name;
    EXPECT_EQ(e->hang, c.hang) << c.name;
    EXPECT_EQ(e->anim, c.anim) << c.name;
    for (auto* rb : partBodies(f)) EXPECT_EQ(rb->bodyType(), c.parts) << c.name << " " << rb->gameObject().name;
    if (c.parts == BodyType::Kinematic) {
      // Kinematic parts must also have their gravity switched off until the figure is knocked out.
      for (auto* rb : partBodies(f)) EXPECT_EQ(rb->gravityScale(), 0) << c.name;
    }
  }
}

TEST_F(FigureTest, WalkingFigureSlidesAlongMinusX) {
  ground();
  SceneObject& f = make("figure_walking", {0, 0});
  // Lets the figure start before the timed second. Half a unit in that second means a walking
  // speed of 0.5 units per second to the left.
  step();
  seconds(1);
  EXPECT_NEAR(f.transform().position().x, -0.5f, 0.05f);
}

TEST_F(FigureTest, SeatedFigureKeepsItsChair) {
  ground();
  SceneObject& f = make("figure_seated", {0, 0});
  step();
  SceneObject* chair = f.find("chair");
  ASSERT_TRUE(chair);
  // The seated figure's own parts are dynamic, so the chair has to be static to stay in place
  // beneath them.
  EXPECT_EQ(chair->getComponent<Rigidbody2D>()->bodyType(), BodyType::Static);
}

TEST_F(FigureTest, FallenFigureIsPushedUpOnce) {
  ground();
  SceneObject& f = make("figure_fallen", {0, 0});
  step();
  SceneObject* spine = f.find("spine1");
  ASSERT_TRUE(spine);
  // Only one frame has passed, so this upward speed comes from the push at the start and not from
  // a bounce.
  EXPECT_GT(spine->getComponent<Rigidbody2D>()->velocity().y, 1.0f);
}

TEST_F(FigureTest, TriggerKillsUnlessGroundFigureOrIgnoredLayer) {
  ground();
  SceneObject& posed = make("figure_posed", {0, 0});
  // Stands far from the figure and has no gravity, so the physics never brings the two together.
  // Its layer and tag are swapped between the direct calls below to play different touching
  // objects.
  SceneObject& other = car({20, 5}, {0, 0});
  step();
  auto* e = posed.getComponent<Enemy>();
  Collider2D& col = *other.getComponent<Collider2D>();
  // The ignored layer is tried first, while the figure is untouched: neither flag may change, even
  // though the object still carries the Player tag.
  other.layer = Enemy::kIgnoredLayer;
  e->onTriggerEnter2D(col);
  EXPECT_TRUE(e->live);
  EXPECT_FALSE(e->sleep);
  other.layer = 0;
  other.tag = "Concrete";
  e->onTriggerEnter2D(col);
  EXPECT_TRUE(e->live) << "the ground knocks it out but does not kill";
  EXPECT_TRUE(e->sleep);
  // Being knocked out releases the parts from their kinematic pose to the physics.
  for (auto* rb : partBodies(posed)) EXPECT_EQ(rb->bodyType(), BodyType::Dynamic);
  other.tag = "Player";
  e->onTriggerEnter2D(col);
  EXPECT_FALSE(e->live);
  // A Ref turns false once its object is destroyed, so it can be asked after the removal, when a
  // plain reference would dangle. The two waits, 4.8 s and then 0.4 s more, bracket the 5 s delay.
  Ref<SceneObject> root = posed;
  seconds(4.8f);
  EXPECT_TRUE(root);
  seconds(0.4f);
  EXPECT_FALSE(root) << "removed 5 s after the killing touch";
}

TEST_F(FigureTest, CarDrivingThroughKnocksDownAndKills) {
  ground();
  SceneObject& f = make("figure_posed", {0, 0});
  // The car is 3 long, so its front starts at x -2.5 and at 8 units per second reaches the figure
  // in about 0.3 s. One second is then enough for the hit but ends well before the removal 5 s
  // after a kill, so the figure can still be read.
  car({-4, 0.9f}, {8, 0}, {3, 1.2f});
  Ref<SceneObject> root = f;
  seconds(1);
  auto* e = f.getComponent<Enemy>();
  ASSERT_TRUE(root);
  EXPECT_TRUE(e->sleep);
  EXPECT_FALSE(e->live);
  EXPECT_TRUE(e->offRun);
}

// Struck at speed, every figure stays a figure: no part (and not the car) turns into NaN or flies off.
TEST_F(FigureTest, FastStrikeKeepsEveryPartFinite) {
  const char* names[] = {"figure_posed", "figure_walking", "figure_hanging", "figure_seated", "figure_fallen"};
  const float speeds[] = {8, 17, 30};
  for (const char* name : names) {
    for (float v : speeds) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(v));
      // A fresh scene for each of the 15 pairs of figure and speed, so that no wreckage from one
      // strike affects the next.
      engine.loadSceneNow([](Scene&) {});
      ground();
      // Placed as a level places it: under its section, which stands far from the origin.
      SceneObject& section = scene().createObject("section");
      section.transform().setPosition({60, 0, 0});
      SceneObject& f = scene().instantiate(*lib.find(name), {0, 0, 0}, 0, &section);
      // Held as Refs because a part may be destroyed during the run. Such a part is skipped below,
      // whereas losing the car fails the test.
      std::vector<Ref<Rigidbody2D>> parts;
      for (auto* rb : partBodies(f)) parts.emplace_back(*rb);
      step(10);  // the walking figure is mid-stride when struck
      // The front of the car starts at x 57.5, just short of the figure under the section at x 60.
      SceneObject& c = car({56, 0.9f}, {v, 0}, {3, 1.2f});
      Ref<Rigidbody2D> carBody = *c.getComponent<Rigidbody2D>();
      for (int i = 0; i < 100; ++i) {
        step();
        for (auto& rb : parts) {
          if (!rb) continue;
          Vec2 p = rb->position(), u = rb->velocity();
          ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(u.x) && std::isfinite(u.y))
              << rb->gameObject().name << " frame " << i;
          // The fastest car moves at 30, so a part at 200 has been flung by the solver and not by
          // the blow.
          ASSERT_LT(u.length(), 200) << rb->gameObject().name << " frame " << i;
        }
        ASSERT_TRUE(carBody);
        ASSERT_TRUE(std::isfinite(carBody->position().x) && std::isfinite(carBody->velocity().x)) << "frame " << i;
      }
    }
  }
}

// Built under a placed parent, every hinge of a figure joins its parts where they meet, and a
// hanging figure's ropes start just above its hands.
TEST_F(FigureTest, JointsMeetWhereverTheFigureIsPlaced) {
  const char* names[] = {"figure_posed", "figure_walking", "figure_hanging", "figure_seated", "figure_fallen"};
  float x = 0;
  for (Vec2 at : {Vec2{0, 0}, Vec2{120, 7}}) {
    for (const char* name : names) {
      // Both at.x and the step grow, so no two figures share a place: the first round stands at x
      // 0, 10, 30, 60 and 100, the second at 170, 230, 300, 380 and 470.
      at.x += x;
      x += 10;
      SCOPED_TRACE(std::string(name) + " at x " + std::to_string(at.x));
      SceneObject& section = scene().createObject("section");
      section.transform().setPosition({at.x, at.y, 0});
      // Only the raised round, at y 7, is tilted, so the joints are tried under a turned parent as
      // well as a level one.
      section.transform().setRotation(at.y > 0 ? 10.0f : 0.0f);
      SceneObject& f = scene().instantiate(*lib.find(name), {3, 0, 0}, 0, &section);
      step();  // the joints are made in the physics step
      int hinges = 0;
      for (auto* h : f.getComponentsInChildren<HingeJoint2D>()) {
        // The same pivot is worked out from both sides: the hinge's anchor through its own
        // transform, and the connected anchor through the other body's. A joint that fits puts
        // both at one world point.
        Vec3 a = h->transform().transformPoint({h->anchor().x, h->anchor().y, 0});
        Vec2 c = h->connectedAnchor();
        Vec3 b = h->connectedBody()->transform().transformPoint({c.x, c.y, 0});
        EXPECT_LT((a.xy() - b.xy()).length(), 0.1f) << h->gameObject().name << " (a walking figure swings its limbs a little)";
        // Two anchors could agree with each other and still lie far away, for instance at the
        // world origin, so the pivot must also be near the figure.
        EXPECT_LT((a.xy() - f.transform().position().xy()).length(), 3) << h->gameObject().name << " pivot on the figure";
        ++hinges;
      }
      // Without this count the checks above would pass for a figure that has no hinges at all.
      EXPECT_EQ(hinges, 5);
      for (auto* r : f.getComponentsInChildren<RopeLine>()) {
        Vec2 hand = r->end->transform().transformPoint({r->endLocal.x, r->endLocal.y, 0}).xy();
        EXPECT_NEAR((r->anchor() - hand).length(), 0.6f, 0.05f) << r->gameObject().name;
      }
    }
  }
}

TEST(BodyOldRules, ImpactThresholds) {
  // The impact is the size of the dot product of the two vectors times the last argument: |1 * -3
  // + 0 * 4| * 2 = 6. The sign is dropped, as the next line shows with -4 * 0.5 giving 2.
  EXPECT_FLOAT_EQ(BodyOld::impact({1, 0}, {-3, 4}, 2), 6);
  EXPECT_FLOAT_EQ(BodyOld::impact({0, 1}, {-3, -4}, 0.5f), 2);
  // Both limits are strict: a value exactly on the limit does nothing.
  EXPECT_FALSE(BodyOld::tears(15));
  EXPECT_TRUE(BodyOld::tears(15.001f));
  EXPECT_FALSE(BodyOld::dropsHanging(2));
  EXPECT_TRUE(BodyOld::dropsHanging(2.001f));
}

TEST_F(FigureTest, HangingFigureHitWithImpactTwoStaysAboveTwoDrops) {
  SceneObject& f = make("figure_hanging", {0, 0});
  SceneObject& other = car({20, 5}, {0, 0});
  step();
  auto* e = f.getComponent<Enemy>();
  SceneObject& leg = *f.find("leg_front");
  auto* part = leg.getComponent<BodyOld>();
  // Mass 1 and a normal along x: the impact is the x speed.
  part->onCollisionEnter2D(hit(leg, other, {2, 0}));
  EXPECT_FLOAT_EQ(part->silaUdara, 2);
  EXPECT_TRUE(e->hang);
  // A frame has to pass before the joints are counted, so that a rope removed by the hit would be
  // gone by then.
  step();
  EXPECT_EQ(f.getComponentsInChildren<DistanceJoint2D>().size(), 2u);
  part->onCollisionEnter2D(hit(leg, other, {2.5f, 0}));
  EXPECT_FALSE(e->hang);
  step();
  EXPECT_EQ(f.getComponentsInChildren<DistanceJoint2D>().size(), 0u);
}

TEST_F(FigureTest, PartTearsOffOnlyAboveFifteen) {
  SceneObject& f = make("figure_seated", {0, 0});
  SceneObject& other = car({20, 5}, {0, 0});
  step();
  // Two arms of one figure take the two impacts, so the blow that holds cannot influence the one
  // that breaks.
  SceneObject& armA = *f.find("arm_front");
  SceneObject& armB = *f.find("arm_back");
  armA.getComponent<BodyOld>()->onCollisionEnter2D(hit(armA, other, {15, 0}));
  armB.getComponent<BodyOld>()->onCollisionEnter2D(hit(armB, other, {15.5f, 0}));
  step();
  EXPECT_TRUE(armA.getComponent<HingeJoint2D>()) << "impact exactly 15 holds";
  EXPECT_FALSE(armB.getComponent<HingeJoint2D>()) << "above 15 it breaks";
  Ref<SceneObject> torn = armB;
  seconds(5.1f);
  EXPECT_FALSE(torn) << "a torn part vanishes after 5 s";
}

TEST_F(FigureTest, SoftTouchFlashesRedThenMovesThePartToLayerNine) {
  SceneObject& f = make("figure_seated", {0, 0});
  SceneObject& other = car({20, 5}, {0, 0});
  other.tag = "Concrete";
  step();
  SceneObject& leg = *f.find("leg_back");
  auto* part = leg.getComponent<BodyOld>();
  auto* sprite = leg.getComponent<SpriteRenderer>();
  // Kept so the test can tell that the flash gives back the sprite's own colour.
  Color was = sprite->color;
  part->onCollisionEnter2D(hit(leg, other, {0.5f, 0}));
  EXPECT_TRUE(part->attack);
  bool sawRed = false;
  // Twelve frames are 0.24 s. The flash is brief, so every frame is looked at and one sighting is
  // enough.
  for (int i = 0; i < 12; ++i) {
    step();
    sawRed |= sprite->color == Color{1, 0, 0, 1};
  }
  EXPECT_TRUE(sawRed);
  EXPECT_FALSE(part->attack);
  EXPECT_EQ(sprite->color, was);
  // The layer changes later than the colour: not yet at 0.24 s, but done by 1.34 s.
  EXPECT_NE(leg.layer, BodyOld::kFlashedLayer);
  seconds(1.1f);
  EXPECT_EQ(leg.layer, BodyOld::kFlashedLayer);
  EXPECT_TRUE(part->_layerchange);
  // A hard hit (above 5) does not flash.
  SceneObject& arm = *f.find("arm_back");
  // Impact 8 lies between the flash limit of 5 and the tearing limit of 15.
  arm.getComponent<BodyOld>()->onCollisionEnter2D(hit(arm, other, {8, 0}));
  EXPECT_FALSE(arm.getComponent<BodyOld>()->attack);
}

TEST_F(FigureTest, ContactBetweenPartsOfOneFigureNeverCounts) {
  SceneObject& f = make("figure_posed", {0, 0});
  step();
  SceneObject& arm = *f.find("arm_front");
  SceneObject& spine = *f.find("spine1");
  auto* e = f.getComponent<Enemy>();
  // A posed figure is still awake, so a wrongly counted touch would show in its sleep flag.
  arm.getComponent<BodyOld>()->onCollisionEnter2D(contact(spine, arm));
  EXPECT_FALSE(e->sleep);
  EXPECT_FALSE(arm.getComponent<BodyOld>()->attack);
}

TEST_F(FigureTest, FirstContactWithAnythingButGroundKnocksOut) {
  ground();
  SceneObject& f = make("figure_posed", {0, 0});
  SceneObject& crate = car({20, 5}, {0, 0});
  step();
  auto* e = f.getComponent<Enemy>();
  SceneObject& head = *f.find("arm_back");
  crate.tag = "Concrete";
  // The ground contact has to come first, because after the knockout the sleep flag could no
  // longer show that ground is ignored.
  head.getComponent<BodyOld>()->onCollisionEnter2D(contact(crate, head));
  EXPECT_FALSE(e->sleep);
  crate.tag = "Crate";
  head.getComponent<BodyOld>()->onCollisionEnter2D(contact(crate, head));
  EXPECT_TRUE(e->sleep);
  EXPECT_TRUE(e->offRun);
}

TEST(EnemyRules, AudioPitchFollowsTheTimeScaleDownToPointFour) {
  EXPECT_FLOAT_EQ(Enemy::pitchFor(1), 1);
  // The pitch equals the time scale but never drops below 0.4, so even a stopped clock gives 0.4.
  EXPECT_FLOAT_EQ(Enemy::pitchFor(0.25f), 0.4f);
  EXPECT_FLOAT_EQ(Enemy::pitchFor(0), 0.4f);
  EXPECT_FLOAT_EQ(Enemy::pitchFor(0.6f), 0.6f);
}

TEST_F(FigureTest, FigureAudioPitchInSlowMotion) {
  SceneObject& f = make("figure_posed", {0, 0});
  step();
  // Set directly on the engine, as no run controller exists here. The next frame lets the figure
  // pick it up.
  engine.time().timeScale = 0.25f;
  step();
  EXPECT_FLOAT_EQ(f.getComponent<AudioSource>()->pitch, 0.4f);
}
