// From nothing to the first drawn frame of the title menu, as the program does it headless: the
// data folder and store, the engine with its systems, the content and the launch services, the
// title scene, and one frame drawn and read back. Reports the time to that frame per launch; the
// loading screen's wait (3 s of real time) is left out, as a player on the title sees it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "app/Game.h"
#include "platform/core/Engine.h"

namespace um {
namespace {

void BM_TitleFirstFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("um_bench_title_" + std::to_string(getpid()));
  const auto shot = dir / "title.png";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    state.ResumeTiming();
    Options o;
    o.headless = true;
    o.scene = "Title";
    o.frames = 1;
    o.dataDir = dir.string();
    o.screenshots.push_back({1, shot.string()});  // a headless run draws only what is read back
    Game game(o);
    if (!game.init()) {
      state.SkipWithError("the game did not start");
      break;
    }
    game.run();
    benchmark::DoNotOptimize(game.engine().time().frameCount());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TitleFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
