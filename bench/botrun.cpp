// A whole headless run of a story level by the driver bot, with enough fuel to reach the finish:
// the physics, the car, the camera and the run controller, no drawing. Reports game seconds
// simulated per wall second ("game_s_per_s") over the frames of the run up to the finish.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "FrameTimes.h"
#include "content/CollisionMatrix.h"
#include "content/TemplateLibrary.h"
#include "content/art/SceneryArt.h"
#include "content/cars/CarTemplates.h"
#include "content/creatures/CreatureTemplates.h"
#include "content/levels/Levels.h"
#include "content/scenes/RunSetup.h"
#include "gameplay/Camera2DFollow.h"
#include "gameplay/DriverBot.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PreferenceStore.h"

namespace um {
namespace {

void buildRun(Scene& s, const TemplateLibrary& library) {
  SceneObject& camObj = s.createObject("Main Camera");
  camObj.tag = "MainCamera";
  camObj.addComponent<Camera>();
  auto& follow = camObj.addComponent<Camera2DFollow>();
  auto& gc = s.createObject("GameController").addComponent<GameController>();
  gc._cam_follow = &follow;
  gc._cam_shake = &follow;
  gc.sp_wheel = wheelSprites();
  for (auto& bg : addBackgroundSets(s, camObj)) gc.backgrounds.push_back(bg);
  auto panel = [&s](const char* name) {
    SceneObject& o = s.createObject(name);
    o.setActive(false);
    return &o;
  };
  gc.score_menu = panel("score_menu");
  gc.unlock_menu = panel("unlock_menu");
  for (int i = 0; i < 8; ++i) gc.unlock_cars.push_back(panel("unlock_car"));
  gc.unlock_menu_race = panel("unlock_menu_race");
  gc.unlock_menu_freeride = panel("unlock_menu_freeride");
  gc.go_slow_mo = panel("go_slow_mo");
  gc.timer_go = panel("timer_go");
  addCarsAndLevels(s, library);
  s.createObject("Bot").addComponent<DriverBot>();
}

// Everything a run of story level 0 needs, without a window: the templates, a store with fuel for
// the finish, the engine with input and physics, and the run scene.
struct BotRun {
  TemplateLibrary library;
  PreferenceStore store{":memory:"};
  Engine engine;

  explicit BotRun(const TemplateLibrary& templates, int level = 0) : library(templates) {
    store.setInt("open_cars", level);
    store.setInt("upgrades0" + std::to_string(level), 4);
    engine.provide<PreferenceStore>(&store);
    engine.provide<TemplateLibrary>(&library);
    engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    applyCollisionMatrix(engine);
    engine.loadSceneNow([this](Scene& s) { buildRun(s, library); });
  }
};

TemplateLibrary runTemplates() {
  Log::setEchoLevel(LogLevel::Error);
  TemplateLibrary library;
  addCarTemplates(library);
  addSceneryTemplates(library);
  addCreatureTemplates(library);
  addLevelTemplates(library);
  return library;
}

void BM_BotRunStoryLevel(benchmark::State& state) {
  const TemplateLibrary library = runTemplates();
  const int level = static_cast<int>(state.range(0));
  double gameSeconds = 0, wallSeconds = 0;
  bool finished = true;
  for (auto _ : state) {
    BotRun run(library, level);
    auto t0 = std::chrono::steady_clock::now();
    GameController* gc = GameController::instance.get();
    int frames = 0;
    while (!gc->isFinish && frames < 60 * 120) {
      run.engine.frame(1.0f / 60);
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gameSeconds += run.engine.time().gameTime;
    finished = finished && gc->isFinish;
  }
  state.counters["game_s_per_s"] = gameSeconds / wallSeconds;
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["finished"] = finished ? 1 : 0;
}
BENCHMARK(BM_BotRunStoryLevel)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// One drawn frame of that run offscreen (1280 x 720 and 1920 x 1080): the world (sky, background
// layers, ground, car, zombies) without the run's screen.
void BM_DrawRunFrame(benchmark::State& state) {
  BotRun run(runTemplates());
  for (int i = 0; i < 300; ++i) run.engine.frame(1.0f / 60);
  const int w = static_cast<int>(state.range(0)), h = w * 9 / 16;
  run.engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{.headless = true, .width = w, .height = h});
  FrameTimes times;
  for (auto _ : state) times.time([&] { run.engine.frame(1.0f / 60); });
  times.report(state);
}
BENCHMARK(BM_DrawRunFrame)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

// The same picture of that run drawn again and again (the world does not move): the cost of
// drawing alone, the same work in every iteration, at 1280 x 720 and 1920 x 1080.
void BM_DrawStillRunFrame(benchmark::State& state) {
  BotRun run(runTemplates());
  for (int i = 0; i < 300; ++i) run.engine.frame(1.0f / 60);
  const int w = static_cast<int>(state.range(0)), h = w * 9 / 16;
  auto& device = run.engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{.headless = true, .width = w, .height = h});
  for (int i = 0; i < 10; ++i) device.render(run.engine);  // the sprite cache fills
  for (auto _ : state) device.render(run.engine);
  state.counters["triangles"] = device.stats().triangles;
}
BENCHMARK(BM_DrawStillRunFrame)->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
