// The older ragdoll figures: bandaged ghouls that stand, walk, hang, sit or lie in a level and go
// limp when struck. Six parts hinged to the trunk "spine1"; the head leaves blood on every contact.
#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureArt.h"
#include "content/creatures/CreatureLayers.h"
#include "content/creatures/CreatureTemplates.h"
#include "creatures/Body.h"
#include "creatures/BodyOld.h"
#include "creatures/Enemy.h"
#include "creatures/LimbAnimator.h"
#include "creatures/RopeLine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {

enum class Pose { Standing, Walking, Hanging, Seated, Fallen };
constexpr int kSort = 26;

struct Part {
  const char* name;
  Vec2 at;      // centre, standing, feet at 0
  float angle;  // degrees
  Vec2 size;
  int order;
};

SceneObject& part(SceneObject& root, const Part& p, SpritePtr sprite, bool circle) {
  SceneObject& o = root.scene().createObject(p.name, &root);
  o.transform().setLocalPosition({p.at.x, p.at.y, 0});
  o.transform().setLocalRotation(p.angle);
  o.layer = layers::kFigures;
  o.tag = "Enemy";
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.sortingOrder = kSort + p.order;
  auto& rb = o.addComponent<Rigidbody2D>();
  rb.setMass(circle ? 0.6f : 1.0f);
  rb.setAngularDrag(0.4f);
  if (circle)
    o.addComponent<CircleCollider2D>(p.size.x / 2);
  else
    o.addComponent<BoxCollider2D>(p.size);
  return o;
}

// `pivot` is in the figure root's space. The root is not always at the world origin while the
// template builds (a level instantiates it under its placed section), so go through the world.
void pin(SceneObject& root, SceneObject& o, SceneObject& to, Vec2 pivot, float lo, float hi) {
  auto& h = o.addComponent<HingeJoint2D>();
  h.setConnectedBody(to.getComponent<Rigidbody2D>());
  Vec3 world = root.transform().transformPoint({pivot.x, pivot.y, 0});
  Vec3 local = o.transform().inverseTransformPoint(world);
  h.setAnchor({local.x, local.y});
  h.setUseLimits(true);
  h.setLimits({lo, hi});
}

void buildFigure(SceneObject& root, Pose pose, const Template& blood) {
  root.layer = layers::kFigureTrigger;
  root.tag = "Enemy";
  // Parts in the standing pose; the seated and fallen figures bend them below.
  std::vector<Part> parts = {
      {"spine1", {0, 1.25f}, 0, {0.38f, 0.6f}, 2},     {"head", {0, 1.72f}, 0, {0.3f, 0.3f}, 3},
      {"arm_back", {0.06f, 1.26f}, 0, {0.12f, 0.62f}, 0}, {"arm_front", {-0.06f, 1.26f}, 0, {0.12f, 0.62f}, 5},
      {"leg_back", {0.06f, 0.48f}, 0, {0.16f, 0.92f}, 1}, {"leg_front", {-0.06f, 0.48f}, 0, {0.16f, 0.92f}, 4},
  };
  Vec2 shoulderB{0.06f, 1.52f}, shoulderF{-0.06f, 1.52f}, hipB{0.06f, 0.95f}, hipF{-0.06f, 0.95f}, neck{0, 1.56f};
  if (pose == Pose::Hanging) {
    // Hands tied above the head.
    parts[2] = {"arm_back", {0.1f, 1.82f}, 170, {0.12f, 0.62f}, 0};
    parts[3] = {"arm_front", {-0.1f, 1.82f}, -170, {0.12f, 0.62f}, 5};
    // The feet dangle above the ground.
    for (auto& p : parts) p.at.y += 0.8f;
    for (Vec2* v : {&shoulderB, &shoulderF, &hipB, &hipF, &neck}) v->y += 0.8f;
  } else if (pose == Pose::Standing) {
    // Arms raised: the pose of a figure waiting to be knocked down.
    parts[2] = {"arm_back", {0.3f, 1.62f}, 115, {0.12f, 0.62f}, 0};
    parts[3] = {"arm_front", {-0.3f, 1.62f}, -115, {0.12f, 0.62f}, 5};
  } else if (pose == Pose::Seated) {
    for (auto& p : parts) p.at.y -= 0.45f;
    for (Vec2* v : {&shoulderB, &shoulderF, &hipB, &hipF, &neck}) v->y -= 0.45f;
    // Legs down and forward to the ground, so the figure rests on the seat and its feet.
    parts[4] = {"leg_back", {-0.33f, 0.27f}, -58, {0.16f, 0.92f}, 1};
    parts[5] = {"leg_front", {-0.39f, 0.27f}, -58, {0.16f, 0.92f}, 4};
    parts[2] = {"arm_back", {-0.12f, 0.9f}, 40, {0.12f, 0.62f}, 0};
    parts[3] = {"arm_front", {-0.16f, 0.9f}, 40, {0.12f, 0.62f}, 5};
  }
  std::vector<SceneObject*> made;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    SpritePtr s = i == 0 ? art::figureTorso() : i == 1 ? art::figureHead() : art::figureLimb(p.size.y, p.size.x);
    made.push_back(&part(root, p, s, i == 1));
  }
  SceneObject& spine = *made[0];
  pin(root, *made[1], spine, neck, -40, 40);
  pin(root, *made[2], spine, shoulderB, -180, 180);
  pin(root, *made[3], spine, shoulderF, -180, 180);
  pin(root, *made[4], spine, hipB, -100, 100);
  pin(root, *made[5], spine, hipF, -100, 100);
  for (size_t i = 0; i < made.size(); ++i) {
    if (i == 1) {
      made[i]->addComponent<Body>().blood = blood;
    } else {
      made[i]->addComponent<BodyOld>();
    }
  }

  // The root's trigger covers the figure: whatever enters it (but ground, figures and effects)
  // knocks the figure down for good.
  auto& trigger = root.addComponent<BoxCollider2D>(Vec2{1.0f, pose == Pose::Fallen ? 0.7f : 2.0f});
  trigger.setIsTrigger(true);
  trigger.setOffset({0, pose == Pose::Fallen ? 0.35f : 1.0f});
  // No body on the root: its trigger stays where the figure was placed, whatever the parts do.
  auto& audio = root.addComponent<AudioSource>();
  audio.playOnAwake = false;
  audio.priority = 200;

  auto& e = root.addComponent<Enemy>();
  if (pose == Pose::Walking) {
    e.anim = true;
    e.speed = 0.5f;
    auto& a = root.addComponent<LimbAnimator>();
    a.frequency = 1.1f;
    a.addChannel(*made[4], 22, 0);
    a.addChannel(*made[5], 22, kPi);
    a.addChannel(*made[2], 18, kPi);
    a.addChannel(*made[3], 18, 0);
  }
  if (pose == Pose::Seated) {
    e.sedan = true;
    // The chair stays where it is: bodies on the ground layer are left alone by the figure.
    SceneObject& chair = root.scene().createObject("chair", &root);
    chair.layer = layers::kGround;
    chair.tag = "Concrete";
    chair.transform().setLocalPosition({-0.05f, 0, 0});
    auto& cr = chair.addComponent<SpriteRenderer>();
    cr.sprite = art::chair();
    cr.sortingOrder = kSort - 1;
    chair.addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
    chair.addComponent<BoxCollider2D>(Vec2{0.6f, 0.08f}).setOffset({0, 0.44f});
    chair.addComponent<BoxCollider2D>(Vec2{0.08f, 0.6f}).setOffset({0.26f, 0.76f});  // the back
  }
  if (pose == Pose::Hanging) {
    e.hang = true;
    // Each hand is tied to the beam above by a short rope.
    int i = 0;
    for (SceneObject* arm : {made[2], made[3]}) {
      auto& rope = arm->addComponent<DistanceJoint2D>();
      rope.setAnchor({0, -0.3f});
      rope.setDistance(0.6f);
      rope.setMaxDistanceOnly(true);
      // The rope's anchor is in the root's space, like the parts.
      Vec3 hand = root.transform().inverseTransformPoint(arm->transform().transformPoint({0, -0.3f, 0}));
      SceneObject& line = root.scene().createObject(i++ ? "rope_front" : "rope_back", &root);
      auto& lr = line.addComponent<SpriteRenderer>();
      lr.sprite = art::rope(1.0f);
      lr.sortingOrder = kSort - 1;
      auto& rl = line.addComponent<RopeLine>();
      rl.anchorLocal = {hand.x, hand.y + 0.6f};
      rl.end = *arm;
      rl.endLocal = {0, -0.3f};
      rl.joint = rope;
    }
  }
  if (pose == Pose::Fallen) {
    e._fallen = true;
    e.noStatic = true;
    // Lying on its back, head towards -x.
    root.transform().setLocalRotation(0);
    for (SceneObject* o : made) {
      Vec3 p = o->transform().localPosition();
      o->transform().setLocalPosition({-p.y + 0.9f, p.x + 0.2f, 0});
      o->transform().setLocalRotation(o->transform().localRotation() + 90);
    }
  }
}

}  // namespace

void addFigureTemplates(TemplateLibrary& lib) {
  // The figures' head splash removes itself; it is the same splash the run controller uses.
  const Template* blood = lib.find("blood");
  Template b = blood ? *blood : Template{};
  lib.add({"figure_posed", [b](SceneObject& r) { buildFigure(r, Pose::Standing, b); }});
  lib.add({"figure_walking", [b](SceneObject& r) { buildFigure(r, Pose::Walking, b); }});
  lib.add({"figure_hanging", [b](SceneObject& r) { buildFigure(r, Pose::Hanging, b); }});
  lib.add({"figure_seated", [b](SceneObject& r) { buildFigure(r, Pose::Seated, b); }});
  lib.add({"figure_fallen", [b](SceneObject& r) { buildFigure(r, Pose::Fallen, b); }});
}

}  // namespace um
