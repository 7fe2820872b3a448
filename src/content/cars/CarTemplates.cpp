#include "content/cars/CarTemplates.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/TemplateLibrary.h"
#include "content/art/CarArt.h"
#include "content/art/EffectArt.h"
#include "content/cars/CarDesigns.h"
#include "content/creatures/CreatureLayers.h"
#include "content/creatures/CreatureTemplates.h"
#include "gameplay/MonsterChassis.h"
#include "gameplay/SnagRelease.h"
#include "gameplay/Wheels.h"
#include "gameplay/WheelsParticle.h"
#include "gameplay/carController.h"
#include "content/sounds/SfxSynth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

namespace {
constexpr int kCarLayer = 8;    // the chassis: sections (TriggerLoad) react to it
constexpr int kWheelLayer = 9;  // the wheels: ramps (Rampa) react to them
constexpr int kBodyOrder = 22;

SceneObject& child(SceneObject& parent, const char* name, Vec3 local, int layer) {
  SceneObject& o = parent.scene().createObject(name, &parent);
  o.transform().setLocalPosition(local);
  o.layer = layer;
  return o;
}

SpriteRenderer& sprite(SceneObject& o, SpritePtr s, int order) {
  auto& r = o.addComponent<SpriteRenderer>();
  r.sprite = std::move(s);
  r.sortingOrder = order;
  return r;
}

// Opponents wear other colours so the player tells them apart.
Color rivalPaint(int index) {
  static const Color paints[] = {Color::rgb8(60, 170, 90), Color::rgb8(230, 200, 40), Color::rgb8(40, 160, 200),
                                 Color::rgb8(200, 80, 160), Color::rgb8(240, 120, 40)};
  return paints[index % 5];
}

void buildCar(SceneObject& root, int index, bool isAI) {
  CarDesign s = carDesigns()[static_cast<size_t>(index)];
  if (isAI) s.paint = rivalPaint(index);
  const float h = s.length / 2;

  SceneObject& body = child(root, "Body", {0, 0, 0}, kCarLayer);
  body.tag = "Player";
  auto& rb = body.addComponent<Rigidbody2D>();
  rb.setMass(s.chassisMass);
  // Weight sits low, at the axles (engine, axles, fuel): the tall cars stay on their wheels over a
  // crest and under full power instead of tipping onto the roof.
  rb.setCenterOfMass({0, std::min(s.bottom, s.wheelY)});
  rb.setAngularDrag(0.3f);
  auto& lower = body.addComponent<BoxCollider2D>(Vec2{s.length, s.hood - s.bottom});
  lower.setOffset({0, (s.hood + s.bottom) / 2});
  auto chassisMat = PhysicsMaterial2D::make(0.5f, 0.05f, "chassis");
  lower.setSharedMaterial(chassisMat);
  sprite(body, carBodySprite(s), kBodyOrder);

  // The cabin (or turret): part of the chassis.
  SceneObject& top = child(body, "Cabin", {0, 0, 0}, kCarLayer);
  auto& cabin = top.addComponent<PolygonCollider2D>();
  if (s.isTank)
    cabin.setPath(0, {{-1.3f, s.hood}, {0.9f, s.hood}, {0.9f, s.roof}, {-1.3f, s.roof}});
  else
    cabin.setPath(0, {{s.windshield, s.hood}, {s.roofFront, s.roof}, {s.roofBack, s.roof}, {std::min(s.tailX, s.roofBack), s.hood}});
  cabin.setSharedMaterial(chassisMat);

  auto& car = body.addComponent<carController>();
  car.isAI = isAI;
  car.num_car = index;
  car.isTank = s.isTank;
  car.enginePower = s.enginePower;
  car.enginePowerPerLevel = s.enginePowerPerLevel;

  auto cabinPts = carCabinOutline(s);
  Vec2 seat = s.isTank ? Vec2{-0.5f, s.roof + 0.05f}
                       : Vec2{(cabinPts[0].x + cabinPts[2].x) / 2 + 0.05f, cabinPts[0].y + 0.22f};
  SceneObject& driver = child(body, "Driver", {seat.x, seat.y, 0}, kCarLayer);
  sprite(driver, driverSprite(), s.isTank ? kBodyOrder - 1 : kBodyOrder - 1);
  car.player = &driver;

  // The roof gun: every player's car carries one; it stays off in a run without shells. Opponents
  // have none (the shells are the player's).
  if (!isAI) mountGun(body, {(s.roofFront + s.roofBack) / 2, s.roof});

  SceneObject& flame = child(body, "NitroFlame", {-h - 0.2f, s.bottom + 0.06f, 0}, kCarLayer);
  sprite(flame, nitroFlameSprite(), kBodyOrder - 2);
  flame.setActive(false);  // lit only while nitro burns (the menu's demo car never burns any)
  car.go_nitro = &flame;

  // The engine: a loop whose pitch the controller raises with the speed.
  static const AudioClipRef engineLoop = sounds::makeEngineLoop(7);
  SceneObject& engineObj = child(body, "Engine", {h * 0.5f, 0, 0}, kCarLayer);
  auto& sound = engineObj.addComponent<AudioSource>();
  sound.clip = engineLoop;
  sound.loop = true;
  sound.playOnAwake = true;
  sound.volume = 0.5f;

  if (s.isTank) {
    SceneObject& track = child(body, "Track", {0, 0, 0}, kCarLayer);
    sprite(track, tankTrackSprite(s), kBodyOrder + 1);
  }

  // Wheels: bodies of their own beside the chassis, sharing one tyre material.
  auto tyre = PhysicsMaterial2D::make(0.75f, 0.0f, "tyre");
  std::vector<Ref<SceneObject>> wheelObjs;
  std::vector<SnagRelease*> snags{&body.addComponent<SnagRelease>()};
  std::vector<Ref<Collider2D>> parts{&lower, &cabin};
  for (size_t i = 0; i < s.wheelX.size(); ++i) {
    std::string name = "Wheel" + std::to_string(i);
    SceneObject& w = child(root, name.c_str(), {s.wheelX[i], s.wheelY, 0}, kWheelLayer);
    auto& wrb = w.addComponent<Rigidbody2D>();
    wrb.setMass(s.wheelMass);
    // No bearing drag: the engine's power alone decides how fast a wheel turns, up to its target.
    wrb.setAngularDrag(0);
    auto& circle = w.addComponent<CircleCollider2D>(s.wheelRadius);
    circle.setSharedMaterial(tyre);
    auto& wh = w.addComponent<Wheels>();
    wh.wh_sprites = wheelSprites();
    snags.push_back(&w.addComponent<SnagRelease>());
    parts.emplace_back(&circle);
    if (i == 1) {
      auto& dust = w.addComponent<WheelsParticle>();
      dust.isBack = true;
      dust.particle = wheelDustTemplate();
      dust.circle = &circle;
    }
    SceneObject& pic = child(w, "Pic", {0, 0, 0}, kWheelLayer);
    pic.transform().setLocalScale({s.wheelRadius, s.wheelRadius, 1});
    sprite(pic, wheelSprites()[0], kBodyOrder + 2);

    auto& joint = body.addComponent<WheelJoint2D>();
    joint.setConnectedBody(&wrb);
    joint.setAnchor({s.wheelX[i], s.wheelY});
    joint.setSuspension({s.suspensionDamping, s.suspensionHz, 90});
    joint.setUseMotor(false);  // free until the controller first drives or coasts
    if (i == 0) car.frontwheel = &joint;
    if (i == 1) car.backwheel = &joint;
    wheelObjs.emplace_back(&w);
  }
  for (SnagRelease* snag : snags) {
    snag->chassis = &rb;
    snag->carColliders = parts;
    snag->releasableLayers &= ~(1u << layers::kZombie);  // a living zombie is struck, never let through
  }

  if (s.isMonster) {
    // The suspension frame, drawn from the back axle over two mounts to the front axle.
    SceneObject& mountB = child(body, "MountB", {-0.6f, s.bottom - 0.3f, 0}, kCarLayer);
    SceneObject& mountF = child(body, "MountF", {0.6f, s.bottom - 0.3f, 0}, kCarLayer);
    SceneObject& frame = child(root, "Frame", {0, 0, 0}, kCarLayer);
    auto& line = frame.addComponent<LineRenderer>();
    line.startWidth = line.endWidth = 0.16f;
    line.startColor = line.endColor = Color::rgb8(60, 60, 66);
    line.sortingOrder = kBodyOrder - 3;
    auto& mc = frame.addComponent<MonsterChassis>();
    mc.points = {wheelObjs[1], &mountB, &mountF, wheelObjs[0]};
    mc.line = &line;
  }
}
}  // namespace

Template makeCarTemplate(int index, bool isAI) {
  std::string name = (isAI ? "car_ai_" : "car_") + std::to_string(index);
  return Template{name, [index, isAI](SceneObject& root) { buildCar(root, index, isAI); }};
}

void addCarTemplates(TemplateLibrary& library) {
  for (int i = 0; i < static_cast<int>(carDesigns().size()); ++i) {
    library.add(makeCarTemplate(i, false));
    library.add(makeCarTemplate(i, true));
  }
  library.add(wheelDustTemplate());
}

std::vector<Template> carTemplates(const TemplateLibrary& library, bool isAI) {
  std::vector<Template> out;
  for (int i = 0; i < static_cast<int>(carDesigns().size()); ++i) {
    std::string name = (isAI ? "car_ai_" : "car_") + std::to_string(i);
    if (const Template* t = library.find(name))
      out.push_back(*t);
    else {
      Log::error("car template \"", name, "\" is missing");
      out.push_back(Template{name, {}});
    }
  }
  return out;
}

}  // namespace um
