// From the garage to a running story run: the tap on the start control, the load of the run's
// scene and its first frame (creation and start), at 1280 x 720 drawn (as in a window, the run's
// pictures made anew) and not drawn (as headless). The garage's own frame is in menus.cpp.
#include <benchmark/benchmark.h>

#include "ContentRig.h"
#include "gameplay/GameController.h"
#include "platform/ui/Button.h"

namespace um {
namespace {

struct GarageRig : ContentRig {
  explicit GarageRig(bool draw) : ContentRig(draw) {}
  void openGarage() {
    engine.loadSceneNow(2);
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
  }
};

void BM_GarageToRunningRun(benchmark::State& state) {
  bool draw = state.range(0) != 0;
  GarageRig rig(draw);
  state.SetLabel(draw ? "drawn, as in a window" : "not drawn, as headless");
  for (auto _ : state) {
    state.PauseTiming();
    rig.openGarage();
    ui::Button* play = rig.engine.activeScene().findByName("Play")->getComponent<ui::Button>();
    state.ResumeTiming();
    play->press();
    // The frame of the tap ends with the load; the next one is the run's first.
    while (rig.engine.activeSceneName() != "Game") rig.engine.frame(1.0f / 60);
    rig.engine.frame(1.0f / 60);
    benchmark::DoNotOptimize(GameController::instance.get());
  }
}
BENCHMARK(BM_GarageToRunningRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
