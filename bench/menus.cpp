// One drawn frame of each menu scene at 1280 x 720, headless (the software renderer, as the
// screenshots and the software fallback draw): the title and the garage, their interface and
// animations included. Reports the median and 99th percentile frame ("p50_ms", "p99_ms").
#include <benchmark/benchmark.h>

#include "ContentRig.h"
#include "FrameTimes.h"

namespace um {
namespace {

void BM_MenuFrame(benchmark::State& state, const char* scene) {
  ContentRig rig;
  rig.engine.loadSceneNow(scene);
  for (int i = 0; i < 3; ++i) rig.engine.frame(1.0f / 60);  // the first frames start the scene
  FrameTimes times;
  for (auto _ : state) times.time([&] { rig.engine.frame(1.0f / 60); });
  times.report(state);
}
// Enough frames that a p99 is not one stray frame of a busy machine.
BENCHMARK_CAPTURE(BM_MenuFrame, Title, "Title")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_MenuFrame, Garage, "Garage")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
