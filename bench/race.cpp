// A whole headless race on each race level ("Race", build index 4) with every opponent of its
// line-up, the player's car driven by the bot: physics, cars, camera, run controller, standings and
// the race screen's logic, no drawing. Reports the wall time of one frame ("frame_us"), game seconds
// simulated per wall second ("game_s_per_s"), the cars in the race and the player's place.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "gameplay/DriverBot.h"
#include "gameplay/Race.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

struct BotRace {
  TemplateLibrary library;
  PreferenceStore store{":memory:"};
  Engine engine;

  explicit BotRace(int level) {
    store.setInt("open_cars", 2);
    store.setInt("curCar", 2);
    store.setInt("cur_race", level);
    store.setInt("open_race_levels", level);
    engine.provide<PreferenceStore>(&store);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    engine.emplaceSystem<ui::UiSystem>(engine);
    registerContent(engine, library);
    engine.loadSceneNow("Race");
    engine.persistentScene().createObject("DriverBot").addComponent<DriverBot>();
  }
};

void BM_BotRace(benchmark::State& state) {
  Log::setEchoLevel(LogLevel::Error);
  const int level = static_cast<int>(state.range(0));
  double gameSeconds = 0, wallSeconds = 0;
  long frames = 0;
  int cars = 0, place = 0;
  for (auto _ : state) {
    BotRace race(level);
    auto t0 = std::chrono::steady_clock::now();
    int n = 0;
    // Until the last car is in, or two minutes of game time.
    while (n < 60 * 120) {
      race.engine.frame(1.0f / 60);
      ++n;
      const Race* r = Race::instance.get();
      if (r && r->count_car > 0 && r->record.back() != 0) break;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += race.engine.time().gameTime;
    frames += n;
    if (const Race* r = Race::instance.get()) {
      cars = r->count_car;
      place = r->pos_player_finish;
    }
  }
  state.counters["game_s_per_s"] = gameSeconds / wallSeconds;
  state.counters["frame_us"] = wallSeconds / static_cast<double>(frames) * 1e6;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["cars"] = cars;
  state.counters["place"] = place;
}
BENCHMARK(BM_BotRace)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
