// The zombies: small ragdolls that walk towards the car (or hang from a gallows) until something
// kills them. Every kind shares one skeleton of six limbs, laid out flat under the root so that each
// limb turns about its own joint: torso, head (the first limb, which hard hits tear off), two arms
// stretched forward, two legs.
#include "content/creatures/CreatureTemplates.h"

#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureArt.h"
#include "content/creatures/CreatureLayers.h"
#include "creatures/LimbAnimator.h"
#include "creatures/RopeLine.h"
#include "creatures/Zombie.h"
#include "creatures/ZombiePart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {

// Where the joints sit, relative to the feet.
constexpr Vec2 kHip{0.0f, 0.95f};
constexpr Vec2 kNeck{-0.04f, 1.57f};
constexpr Vec2 kShoulder{-0.03f, 1.45f};
constexpr int kSortBase = 30;
constexpr float kHangLift = 0.6f;

SceneObject& limb(SceneObject& root, const char* name, Vec2 at, float angle, SpritePtr sprite, int order,
                  int layer, bool kinematic) {
  SceneObject& o = root.scene().createObject(name, &root);
  o.transform().setLocalPosition({at.x, at.y, 0});
  o.transform().setLocalRotation(angle);
  o.layer = layer;
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.sortingOrder = order;
  auto& rb = o.addComponent<Rigidbody2D>();
  rb.setBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
  rb.setMass(1);
  rb.setAngularDrag(0.5f);
  return o;
}

void hinge(SceneObject& o, SceneObject& to, float lo, float hi) {
  auto& h = o.addComponent<HingeJoint2D>();
  h.setConnectedBody(to.getComponent<Rigidbody2D>());
  h.setAnchor({0, 0});
  if (hi - lo >= 360) return;  // a shoulder turns freely
  h.setUseLimits(true);
  h.setLimits({lo, hi});
}

}  // namespace

void buildZombie(SceneObject& root, const ZombieOptions& opt) {
  using art::ZombieLook;
  ZombieLook look = opt.skeleton  ? ZombieLook::Skeleton
                    : opt.hanging ? ZombieLook::Hanging
                    : opt.hat     ? ZombieLook::Gentleman
                    : opt.speed > 1 ? ZombieLook::Runner
                                    : ZombieLook::Walker;
  root.tag = "Zombie";
  root.layer = layers::kZombie;

  // Hanging zombies dangle at once, on a layer the car can brush; walkers' limbs follow the animation
  // and touch nothing until they die.
  bool kinematic = !opt.hanging;
  int limbLayer = opt.hanging ? layers::kZombie : layers::kLivingLimbs;
  // A hanging zombie's feet dangle above the ground its template stands on.
  const Vec2 lift{0, opt.hanging ? kHangLift : 0.0f};
  const Vec2 hip = kHip + lift, neck = kNeck + lift, shoulder = kShoulder + lift;

  SceneObject& torso = limb(root, "torso", hip, 6, art::zombieTorso(look), kSortBase + 2, limbLayer, kinematic);
  torso.addComponent<BoxCollider2D>(Vec2{0.34f, 0.6f}).setOffset({0, 0.3f});
  SceneObject& head = limb(root, "head", neck, 4, art::zombieHead(look), kSortBase + 3, limbLayer, kinematic);
  head.addComponent<CircleCollider2D>(0.15f).setOffset({0, 0.17f});
  const float armB0 = opt.hanging ? -12.0f : -76.0f, armF0 = opt.hanging ? -4.0f : -84.0f;
  SceneObject& armB = limb(root, "arm_back", shoulder + Vec2{0.05f, 0}, armB0, art::zombieArm(look), kSortBase + 0,
                           limbLayer, kinematic);
  SceneObject& legB = limb(root, "leg_back", hip + Vec2{0.04f, 0}, 0, art::zombieLeg(look), kSortBase + 1, limbLayer,
                           kinematic);
  SceneObject& legF = limb(root, "leg_front", hip - Vec2{0.03f, 0}, 0, art::zombieLeg(look), kSortBase + 4, limbLayer,
                           kinematic);
  SceneObject& armF = limb(root, "arm_front", shoulder, armF0, art::zombieArm(look), kSortBase + 5, limbLayer,
                           kinematic);
  for (SceneObject* arm : {&armB, &armF}) arm->addComponent<BoxCollider2D>(Vec2{0.12f, 0.6f}).setOffset({0, -0.3f});
  for (SceneObject* leg : {&legB, &legF}) leg->addComponent<BoxCollider2D>(Vec2{0.17f, 0.92f}).setOffset({0, -0.47f});

  // Wide limits: a leg swings far forward (towards -x) and a little back, so a heap of limbs never
  // locks the trunk upright with both legs at their stops.
  hinge(head, torso, -50, 50);
  hinge(armB, torso, -180, 180);
  hinge(armF, torso, -180, 180);
  hinge(legB, torso, -140, 70);
  hinge(legF, torso, -140, 70);

  auto& z = root.addComponent<Zombie>();
  z.speed = opt.hanging ? 0.0f : opt.speed;
  z.isHunge = opt.hanging;
  z.isSceleton = opt.skeleton;
  z.isCutScenes = opt.cutScene;
  z.bodys = {head.getComponent<Rigidbody2D>(), torso.getComponent<Rigidbody2D>(), armF.getComponent<Rigidbody2D>(),
             armB.getComponent<Rigidbody2D>(),  legF.getComponent<Rigidbody2D>(),  legB.getComponent<Rigidbody2D>()};
  for (SceneObject* part : {&torso, &head, &armB, &armF, &legB, &legF}) part->addComponent<ZombiePart>().zombie = z;

  // The walking body: a capsule round the whole figure that the car strikes and the gun sees.
  auto& body = root.addComponent<Rigidbody2D>();
  body.setMass(opt.hanging ? 1.0f : 4.0f);
  body.setFreezeRotation(true);
  if (opt.hanging) {
    // Held up by nothing but its rope: a light body in no gravity, so a car that strikes it pushes
    // it aside instead of meeting a post that stops its nose and throws it over backwards.
    body.setGravityScale(0);
    body.setMass(0.5f);
  }
  auto& cap = root.addComponent<CapsuleCollider2D>(Vec2{0.6f, 1.85f});
  cap.setOffset(Vec2{-0.08f, 0.93f} + lift);
  z.body = body;
  z.capsule = cap;

  auto& audio = root.addComponent<AudioSource>();
  audio.playOnAwake = false;
  audio.outputGroup = "Sfx";
  audio.volume = 0.8f;

  // The shamble: legs swing in opposite phase, the arms sway a little, the head lolls, the trunk rocks.
  auto& anim = root.addComponent<LimbAnimator>();
  anim.frequency = 0.9f + opt.speed * 0.6f;
  anim.addChannel(legF, 24, 0);
  anim.addChannel(legB, 24, kPi);
  anim.addChannel(armF, 7, 0.6f);
  anim.addChannel(armB, 7, kPi + 0.6f);
  anim.addChannel(head, 6, 1.3f);
  anim.addChannel(torso, 3, 0.3f, {0, 0.025f});
  z._anim = anim;

  if (opt.hat) {
    SceneObject& hat = root.scene().createObject("hat", &root);
    hat.transform().setLocalPosition({neck.x + 0.02f, neck.y + 0.3f, 0});
    hat.transform().setLocalRotation(8);
    hat.layer = layers::kDeadLimbs;
    auto& r = hat.addComponent<SpriteRenderer>();
    r.sprite = art::zombieHat();
    r.sortingOrder = kSortBase + 6;
    auto& rb = hat.addComponent<Rigidbody2D>();
    rb.setMass(0.25f);
    hat.addComponent<BoxCollider2D>(Vec2{0.4f, 0.2f}).setOffset({0, 0.08f});
    auto& fix = hat.addComponent<FixedJoint2D>();
    fix.setConnectedBody(head.getComponent<Rigidbody2D>());
    z.isHat = true;
    z.fix2d = fix;
  }

  if (opt.hanging) {
    // The rope from the gallows' arm to the top of the trunk; the limbs hang from the trunk.
    auto& rope = torso.addComponent<DistanceJoint2D>();
    rope.setAnchor({0, 0.58f});
    rope.setDistance(opt.ropeLength);
    rope.setMaxDistanceOnly(true);
    SceneObject& line = root.scene().createObject("rope", &root);
    auto& lr = line.addComponent<SpriteRenderer>();
    lr.sprite = art::rope(1.0f);
    lr.sortingOrder = kSortBase - 1;
    auto& rl = line.addComponent<RopeLine>();
    rl.anchorLocal = {neck.x, neck.y + 0.05f + opt.ropeLength};
    rl.end = torso;
    rl.endLocal = {0, 0.58f};
    rl.joint = rope;
  }
}

void addZombieTemplates(TemplateLibrary& lib) {
  struct Kind {
    const char* name;
    ZombieOptions options;
  };
  const Kind kinds[] = {
      {"zombie_walker", {}},
      {"zombie_runner", {.speed = 1.4f}},
      {"zombie_hat", {.hat = true}},
      {"zombie_skeleton", {.speed = 0.45f, .skeleton = true}},
      {"zombie_hanging", {.hanging = true}},
      {"zombie_cutscene", {.cutScene = true}},
  };
  for (const Kind& k : kinds) {
    ZombieOptions o = k.options;
    lib.add({k.name, [o](SceneObject& r) { buildZombie(r, o); }});
  }
}

}  // namespace um
