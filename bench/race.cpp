// Whole headless game-scene runs with the player's car driven by the bot: physics, cars, camera, run
// controller and the run screen's logic, no drawing. A race on each race level ("Race", build index
// 4) with every opponent of its line-up, and a free ride ("FreeRide", 5) on each free-ride-only
// track. Reports the wall time of one frame ("frame_us"), game seconds simulated per wall second
// ("game_s_per_s") and the game seconds of a run; a race also the cars in it and the player's place.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "content/levels/Levels.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "gameplay/Race.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

struct BotScene {
  TemplateLibrary library;
  PreferenceStore store{":memory:"};
  Engine engine;

  BotScene(const char* scene, const std::function<void(PreferenceStore&)>& prefs) {
    prefs(store);
    engine.provide<PreferenceStore>(&store);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    engine.emplaceSystem<ui::UiSystem>(engine);
    registerContent(engine, library);
    engine.loadSceneNow(scene);
    engine.persistentScene().createObject("DriverBot").addComponent<DriverBot>();
  }
};

// Plays the scene until `done`, or two minutes of game time, in every iteration.
void playScene(benchmark::State& state, const char* scene, const std::function<void(PreferenceStore&)>& prefs,
               const std::function<bool()>& done, const std::function<void()>& after = {}) {
  Log::setEchoLevel(LogLevel::Error);
  double gameSeconds = 0, wallSeconds = 0;
  long frames = 0;
  for (auto _ : state) {
    BotScene run(scene, prefs);
    auto t0 = std::chrono::steady_clock::now();
    int n = 0;
    while (n < 60 * 120) {
      run.engine.frame(1.0f / 60);
      ++n;
      if (done()) break;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += run.engine.time().gameTime;
    frames += n;
    if (after) after();
  }
  state.counters["game_s_per_s"] = gameSeconds / wallSeconds;
  state.counters["frame_us"] = wallSeconds / static_cast<double>(frames) * 1e6;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}

void BM_BotRace(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  int cars = 0, place = 0;
  playScene(
      state, "Race",
      [level](PreferenceStore& s) {
        s.setInt("open_cars", 2);
        s.setInt("curCar", 2);
        s.setInt("cur_race", level);
        s.setInt("open_race_levels", level);
      },
      // Until the last car is in.
      [] {
        const Race* r = Race::instance.get();
        return r && r->count_car > 0 && r->record.back() != 0;
      },
      [&] {
        if (const Race* r = Race::instance.get()) {
          cars = r->count_car;
          place = r->pos_player_finish;
        }
      });
  state.counters["cars"] = cars;
  state.counters["place"] = place;
}
BENCHMARK(BM_BotRace)->DenseRange(0, kRaceLevelCount - 1)->Unit(benchmark::kMillisecond);

// The free-ride-only tracks follow the story levels in the level list.
void BM_BotFreeRide(benchmark::State& state) {
  const int level = kStoryLevelCount + static_cast<int>(state.range(0));
  bool finished = true;
  playScene(
      state, "FreeRide",
      [level](PreferenceStore& s) {
        s.setInt("open_cars", 2);
        s.setInt("curCar", 2);
        s.setInt("freeride", 1);
        s.setInt("free_level", level);
      },
      [] {
        const GameController* gc = GameController::instance.get();
        return gc && gc->isFinish;
      },
      [&] {
        const GameController* gc = GameController::instance.get();
        finished = finished && gc && gc->isFinish;
      });
  state.counters["finished"] = finished ? 1 : 0;
}
BENCHMARK(BM_BotFreeRide)->DenseRange(0, kFreeLevelCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
