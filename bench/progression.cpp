// The whole game played by the bot from a fresh install: the loading screen, the title, the
// garage's purchases and the story runs, headless, for a fixed number of frames. Reports game
// seconds simulated per wall second ("game_s_per_s") and the runs finished ("runs").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace um {
namespace {

void BM_Progression(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  auto dir = std::filesystem::temp_directory_path() / ("um_bench_progression_" + std::to_string(::getpid()));
  double gameSeconds = 0, wallSeconds = 0;
  size_t runs = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.bot = true;
    o.frames = frames;
    o.dataDir = (dir / "data").string();
    o.summaryFile = (dir / "summary.json").string();
    auto start = std::chrono::steady_clock::now();
    {
      Game game(o);
      if (!game.init()) {
        state.SkipWithError("the game did not start");
        return;
      }
      game.run();
      gameSeconds += game.engine().time().gameTime;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (auto text = readTextFile(dir / "summary.json"))
      if (auto summary = parseJson(*text)) runs = (*summary)["progress"].size();
  }
  std::filesystem::remove_all(dir);
  state.counters["game_s_per_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(BM_Progression)->Arg(20000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace um

int main(int argc, char** argv) {
  um::Log::setEchoLevel(um::LogLevel::Warning);  // a run logs every scene change
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
