// What the creatures cost a frame: a crowd of walking zombies, the same crowd struck down (limbs
// tumbling), and the older figures standing in their poses.
#include <benchmark/benchmark.h>

#include "content/CollisionMatrix.h"
#include "content/TemplateLibrary.h"
#include "content/creatures/CreatureTemplates.h"
#include "creatures/Zombie.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace um;

// Stands a row of copies of one template on a long floor and times engine frames over them. The
// constructor builds the world and runs ten frames before a benchmark gets it. Each benchmark then
// steps that same engine, so the figures carry their state from one iteration to the next.
struct Crowd {
  Engine engine;
  TemplateLibrary lib;
  std::vector<Zombie*> zombies;

  Crowd(const char* name, int count) {
    PhysicsWorld::of(engine);
    applyCollisionMatrix(engine);
    addCreatureTemplates(lib);
    engine.loadSceneNow([&](Scene& s) {
      SceneObject& g = s.createObject("ground");
      g.layer = 12;
      // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height the figures
      // are placed at.
      g.transform().setPosition({0, -0.5f, 0});
      g.addComponent<BoxCollider2D>(Vec2{2000, 1});
      for (int i = 0; i < count; ++i) {
        SceneObject& z = s.instantiate(*lib.find(name), {i * 2.0f, 0, 0});
        // Figures without a Zombie component still stand in the scene but are left out of this
        // list.
        if (auto* c = z.getComponent<Zombie>()) zombies.push_back(c);
      }
    });
    for (int i = 0; i < 10; ++i) engine.frame(1 / 60.0f);
  }
};

void BM_WalkingZombies(benchmark::State& state) {
  Crowd c("zombie_walker", static_cast<int>(state.range(0)));
  for (auto _ : state) c.engine.frame(1 / 60.0f);
  state.SetLabel(std::to_string(state.range(0)) + " zombies");
}
BENCHMARK(BM_WalkingZombies)->Arg(10)->Arg(50)->Arg(150);

void BM_DeadZombiesTumbling(benchmark::State& state) {
  Crowd c("zombie_walker", static_cast<int>(state.range(0)));
  for (auto* z : c.zombies) z->BangZombie();
  // Untimed frame after the blow; with the 300 measured ones that makes 301, inside the 600.
  c.engine.frame(1 / 60.0f);
  for (auto _ : state) c.engine.frame(1 / 60.0f);
}
// Dead zombies are removed after 10 s (600 frames): measure within that.
BENCHMARK(BM_DeadZombiesTumbling)->Arg(10)->Arg(50)->Iterations(300);

void BM_PosedFigures(benchmark::State& state) {
  Crowd c("figure_posed", static_cast<int>(state.range(0)));
  for (auto _ : state) c.engine.frame(1 / 60.0f);
}
BENCHMARK(BM_PosedFigures)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
