#pragma once
// A small run for the creature tests: an engine with physics, a run controller with a blood splash
// that the tests can count, a voice table, a stand-in car (a box on the car's layer) and ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureCollisions.h"
#include "content/creatures/CreatureLayers.h"
#include "content/creatures/CreatureTemplates.h"
#include "creatures/SoundManager.h"
#include "creatures/Zombie.h"
#include "gameplay/Camera2DFollow.h"
#include "gameplay/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Haptics.h"

namespace um::test {

inline AudioClipRef toneClip(const char* name, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * 8000), 0.1f);
  return AudioClip::fromFloat(name, s, 1, 8000);
}

// Counts the pulses the run asks for.
struct CountingHaptics : Haptics {
  int pulses = 0;
  void heavyImpact() override { ++pulses; }
};

class CreatureTest : public ::testing::Test {
 public:
  CreatureTest() {
    engine.provide<Haptics>(&haptics);
    world = &PhysicsWorld::of(engine);
    engine.emplaceSystem<AudioSystem>(AudioOptions{AudioOptions::Mode::Off, "", 44100});
    Log::setEchoLevel(LogLevel::Warning);
    CollisionMatrix m;
    setCreatureCollisions(m);
    world->setCollisionMatrix(m);
    engine.loadSceneNow([](Scene&) {});
  }
  Scene& scene() { return engine.activeScene(); }
  // Frames of 0.02 s of real time: one physics step each, in slow motion too.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(0.02f);
  }
  void seconds(float realSeconds) { step(static_cast<int>(realSeconds / 0.02f + 0.5f)); }

  // The run controller after its start, as a story run of car `car` would have it.
  GameController& controller(int car = 0, bool blood = true) {
    SceneObject& o = scene().instantiate(Template{"gc", [](SceneObject& r) { r.addComponent<GameController>(); }});
    auto* gc = o.getComponent<GameController>();
    SceneObject& cam = scene().createObject("shake");
    gc->_cam_shake = &cam.addComponent<Camera2DFollow>();
    gc->blood = Template{"blood", [](SceneObject&) {}};
    SceneObject& sm = scene().instantiate(Template{"sm", [](SceneObject& r) { r.addComponent<SoundManager>(); }});
    sm.getComponent<SoundManager>()->audio_voice = {toneClip("voice0", 0.5f), toneClip("voice1", 0.5f)};
    step();
    gc->cur_car = car;
    gc->score_multiply = 2;
    gc->o_blood = blood;
    gc->ammo = 0;
    gcRef = gc;
    return *gc;
  }
  int count(const std::string& name) {
    int n = 0;
    for (auto* o : scene().objects()) n += o->name == name && !o->isDestroyed();
    return n;
  }
  SceneObject& zombie(Vec2 at, ZombieOptions opt = {}) {
    return scene().instantiate(Template{"zombie", [opt](SceneObject& r) { buildZombie(r, opt); }}, {at.x, at.y, 0});
  }
  SceneObject& ground(float width = 200, float y = 0) {
    SceneObject& g = scene().instantiate(Template{"ground", [width](SceneObject& r) {
      r.layer = layers::kGround;
      r.tag = "Concrete";
      r.addComponent<BoxCollider2D>(Vec2{width, 1});
    }}, {0, y - 0.5f, 0});
    return g;
  }
  // A stand-in car: one box on the car body's layer, moving at `velocity`, no gravity.
  SceneObject& car(Vec2 at, Vec2 velocity, Vec2 size = {3, 1}) {
    SceneObject& c = scene().instantiate(Template{"car", [size](SceneObject& r) {
      r.layer = layers::kCarBody;
      r.tag = "Player";
      auto& rb = r.addComponent<Rigidbody2D>();
      rb.setMass(800);
      rb.setGravityScale(0);
      rb.setFreezeRotation(true);
      r.addComponent<BoxCollider2D>(size);
    }}, {at.x, at.y, 0});
    c.getComponent<Rigidbody2D>()->setVelocity(velocity);
    return c;
  }
  // A contact record as the physics would deliver it to the zombie's root.
  static Collision2D contact(SceneObject& from, SceneObject& to) {
    Collision2D c;
    c.collider = from.getComponent<Collider2D>();
    c.rigidbody = from.getComponent<Rigidbody2D>();
    c.otherCollider = to.getComponent<Collider2D>();
    c.otherRigidbody = to.getComponent<Rigidbody2D>();
    c.contacts.push_back({to.transform().position().xy(), {1, 0}, 0, 0});
    return c;
  }

  // Whether the camera was asked to shake (the request lasts 0.1 s).
  bool shaking() { return gcRef && gcRef->_cam_shake && gcRef->_cam_shake->shakeDuration > 0; }

  CountingHaptics haptics;
  Engine engine;
  PhysicsWorld* world = nullptr;
  Ref<GameController> gcRef;
};

}  // namespace um::test
