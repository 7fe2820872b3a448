// Physics step cost: a level-sized scene (ground chain of 2,000 vertices, one car, 40 ragdolls of
// ten bodies and nine hinges, half asleep), the same with the car's wheels at speed, and a pile of
// 200 boxes.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace um {
namespace {

float terrainY(float x) { return 1.5f * std::sin(x * 0.05f) + 0.4f * std::sin(x * 0.31f); }

void buildGround(Scene& s, int vertices) {
  SceneObject& g = s.createObject("Ground");
  g.layer = 12;
  std::vector<Vec2> path;
  float x0 = -500, x1 = 500;
  for (int i = 0; i < vertices - 2; ++i) {
    float x = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(vertices - 3);
    path.push_back({x, terrainY(x)});
  }
  path.push_back({x1, -20});
  path.push_back({x0, -20});
  g.addComponent<PolygonCollider2D>().setPath(0, path);
}

struct CarParts {
  SceneObject* chassis;
  WheelJoint2D* front;
  std::vector<SceneObject*> wheels;
};

CarParts buildCar(Scene& s, Vec2 at) {
  SceneObject& chassis = s.createObject("Car");
  chassis.layer = 8;
  chassis.transform().setPosition(at);
  chassis.addComponent<Rigidbody2D>().setMass(20);
  chassis.addComponent<BoxCollider2D>(Vec2{3, 0.6f});
  WheelJoint2D* front = nullptr;
  std::vector<SceneObject*> wheels;
  for (float dx : {1.2f, -1.2f}) {
    SceneObject& w = s.createObject("Wheel");
    wheels.push_back(&w);
    w.layer = 9;
    w.transform().setPosition({at.x + dx, at.y - 0.6f});
    auto& rb = w.addComponent<Rigidbody2D>();
    rb.setMass(2);
    w.addComponent<CircleCollider2D>(0.4f);
    auto& j = chassis.addComponent<WheelJoint2D>();
    j.setConnectedBody(&rb);
    j.setAnchor({dx, -0.6f});
    j.setSuspension({0.7f, 4, 90});
    j.setUseMotor(dx > 0);
    j.setMotor({-1800, 1000});
    if (dx > 0) front = &j;
  }
  return {&chassis, front, wheels};
}

// Stands for the game's part components, which hear every contact of their part.
struct PartListener : Component {
  int contacts = 0;
  void onCollisionEnter2D(const Collision2D& c) override { contacts += c.contactCount(); }
  void onCollisionStay2D(const Collision2D& c) override { contacts += c.contactCount(); }
};

// Ten parts, nine hinges: torso, head, two arms and two legs of two parts each.
std::vector<Rigidbody2D*> buildRagdoll(Scene& s, Vec2 at) {
  struct Part {
    const char* name;
    int parent;
    Vec2 pos, size, pivot;
  };
  const Part parts[] = {
      {"torso", -1, {0, 1.2f}, {0.4f, 0.7f}, {}},        {"head", 0, {0, 1.75f}, {0.3f, 0.3f}, {0, 1.55f}},
      {"armL1", 0, {-0.3f, 1.35f}, {0.15f, 0.35f}, {-0.25f, 1.5f}},
      {"armL2", 2, {-0.3f, 1.0f}, {0.12f, 0.35f}, {-0.3f, 1.18f}},
      {"armR1", 0, {0.3f, 1.35f}, {0.15f, 0.35f}, {0.25f, 1.5f}},
      {"armR2", 4, {0.3f, 1.0f}, {0.12f, 0.35f}, {0.3f, 1.18f}},
      {"legL1", 0, {-0.12f, 0.65f}, {0.16f, 0.4f}, {-0.12f, 0.85f}},
      {"legL2", 6, {-0.12f, 0.25f}, {0.14f, 0.4f}, {-0.12f, 0.45f}},
      {"legR1", 0, {0.12f, 0.65f}, {0.16f, 0.4f}, {0.12f, 0.85f}},
      {"legR2", 8, {0.12f, 0.25f}, {0.14f, 0.4f}, {0.12f, 0.45f}},
  };
  std::vector<SceneObject*> objs;
  std::vector<Rigidbody2D*> bodies;
  for (const Part& p : parts) {
    SceneObject& o = s.createObject(p.name);
    o.layer = 11;
    o.transform().setPosition(at + p.pos);
    auto& rb = o.addComponent<Rigidbody2D>();
    o.addComponent<CapsuleCollider2D>(p.size);
    o.addComponent<PartListener>();
    if (p.parent >= 0) {
      auto& h = o.addComponent<HingeJoint2D>();
      h.setConnectedBody(bodies[static_cast<size_t>(p.parent)]);
      h.setAnchor(p.pivot - p.pos);
      h.setLimits({-40, 40});
      h.setUseLimits(true);
    }
    objs.push_back(&o);
    bodies.push_back(&rb);
  }
  return bodies;
}

struct LevelScene {
  Engine engine;
  PhysicsWorld* world;
  CarParts car;
  LevelScene() {
    world = &PhysicsWorld::of(engine);
    world->setLayerCollision(11, 11, false);  // ragdoll parts pass each other
    std::vector<Rigidbody2D*> restless;
    engine.loadSceneNow([&](Scene& s) {
      buildGround(s, 2000);
      car = buildCar(s, {0, terrainY(0) + 1.6f});
      for (int i = 0; i < 40; ++i) {
        float x = -450 + static_cast<float>(i) * 10;
        auto bodies = buildRagdoll(s, {x, terrainY(x) + 0.6f});
        if (i % 2 == 0) restless.insert(restless.end(), bodies.begin(), bodies.end());
      }
    });
    // Half of them keep moving; the rest settle and are put to sleep.
    for (auto* rb : restless) rb->box2dBody()->SetSleepingAllowed(false);
    for (int i = 0; i < 200; ++i) engine.frame(0.02f);
    for (auto* rb : engine.findObjectsOfType<Rigidbody2D>())
      if (rb->box2dBody()->IsSleepingAllowed() && rb->gameObject().layer == 11) rb->sleep();
    for (int i = 0; i < 200; ++i) engine.frame(0.02f);
  }
  void keepCarOnTheMap() {
    // Back to the start before the road ends: the whole car moves by the same amount.
    Vec3 p = car.chassis->transform().position();
    if (p.x <= 400) return;
    Vec3 d{-p.x, terrainY(0) + 1.6f - p.y, 0};
    car.chassis->transform().translate(d);
    for (auto* w : car.wheels) w->transform().translate(d);
  }
};

void BM_LevelStep(benchmark::State& state) {
  LevelScene level;
  for (auto _ : state) {
    level.keepCarOnTheMap();
    level.world->physicsStep(level.engine, 0.02f);
  }
  int awake = 0;
  for (b2Body* b = level.world->box2dWorld().GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
  state.counters["bodies"] = level.world->bodyCount();
  state.counters["awake"] = awake;
  state.counters["contacts"] = level.world->contactCount();
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelStepAtMotorSpeed(benchmark::State& state) {
  // The level with the car's front motor asked for this many degrees per second: above what one
  // Box2D step can turn a wheel the world splits the step, and this is what that costs.
  LevelScene level;
  level.car.front->setMotor({-static_cast<float>(state.range(0)), 1000});
  for (int i = 0; i < 100; ++i) level.world->physicsStep(level.engine, 0.02f);  // spin up
  for (auto _ : state) {
    level.keepCarOnTheMap();
    level.world->physicsStep(level.engine, 0.02f);
  }
  state.counters["substeps"] = level.world->lastSubSteps();
}
BENCHMARK(BM_LevelStepAtMotorSpeed)->Arg(1800)->Arg(9000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelFrame(benchmark::State& state) {
  // The same through the engine: one frame of 0.02 s is one physics step and its messages.
  LevelScene level;
  for (auto _ : state) {
    level.keepCarOnTheMap();
    level.engine.frame(0.02f);
  }
}
void BM_LevelBox2dOnly(benchmark::State& state) {
  // Box2D's own share: the step without the engine's transforms and messages.
  LevelScene level;
  for (auto _ : state) {
    level.keepCarOnTheMap();
    level.world->box2dWorld().Step(0.02f, 8, 3);
  }
}
BENCHMARK(BM_LevelBox2dOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BoxPile(benchmark::State& state) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::of(engine);
  engine.loadSceneNow([](Scene& s) {
    SceneObject& g = s.createObject("Ground");
    g.transform().setPosition({0, -0.5f});
    g.addComponent<BoxCollider2D>(Vec2{100, 1});
    for (int i = 0; i < 200; ++i) {
      SceneObject& b = s.createObject("Box");
      b.transform().setPosition({static_cast<float>(i % 20) * 1.1f - 11, 0.5f + static_cast<float>(i / 20) * 1.05f});
      b.addComponent<Rigidbody2D>();
      b.addComponent<BoxCollider2D>(Vec2{1, 1});
    }
  });
  for (auto* rb : engine.findObjectsOfType<Rigidbody2D>()) rb->box2dBody()->SetSleepingAllowed(false);
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);
  for (auto _ : state) world.physicsStep(engine, 0.02f);
  state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BoxPile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
