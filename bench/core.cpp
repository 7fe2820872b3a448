// One headless engine frame over a scene of 2,000 objects with two components each.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

using namespace um;

namespace {

// Times whole engine frames over objects that each carry one component working in update and one
// in fixedUpdate, so both callbacks add to the cost. The scene is built once, and its state
// carries over between iterations.
struct Spin : Component {
  float angle = 0;
  void update() override { angle += 90 * time().deltaTime(); }
};
struct Drift : Component {
  void fixedUpdate() override { transform().translate({0.001f, 0, 0}); }
};

void BM_Frame2000Objects(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.loadSceneNow([&](Scene& s) {
    for (int i = 0; i < count; ++i) {
      auto& o = s.createObject("o");
      o.addComponent<Spin>();
      o.addComponent<Drift>();
    }
  });
  // Untimed, so one-off work of the first frame stays out of the loop.
  engine.frame(1 / 60.f);
  for (auto _ : state) engine.frame(1 / 60.f);
  state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_Frame2000Objects)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
