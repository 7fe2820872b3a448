// One frame of the story scene "Game" headless at 1280 x 720: world, the run's screen and the run
// controller; and the run controller's own frame work alone (no drawing, a stand-in scene).
#include <benchmark/benchmark.h>

#include "ContentRig.h"
#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "gameplay/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace um {
namespace {

struct GameSceneRig : ContentRig {
  GameSceneRig() {
    engine.loadSceneNow("Game");
    for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);
  }
};

void BM_GameSceneFrame(benchmark::State& state) {
  GameSceneRig rig;
  bool withScreen = state.range(0) != 0;
  rig.engine.activeScene().findByName("RunCanvas")->setActive(withScreen);
  for (auto _ : state) rig.engine.frame(1.0f / 60);
  state.SetLabel(withScreen ? "world + run screen" : "world only");
}
BENCHMARK(BM_GameSceneFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RunControllerUpdate(benchmark::State& state) {
  Engine engine;
  PreferenceStore store{":memory:"};
  engine.provide<PreferenceStore>(&store);
  GameController* gc = nullptr;
  engine.loadSceneNow([&](Scene& s) {
    gc = &s.createObject("GameController").addComponent<GameController>();
    auto& flag = s.createObject("finish");
    flag.tag = "Finish";
    flag.transform().setPosition({500, 0, 0});
    gc->_finish = &flag;
    gc->arrow_speed = &s.createObject("needle");
  });
  engine.frame(1.0f / 60);
  float x = 0;
  for (auto _ : state) {
    gc->speed = 10 + (x += 0.01f);
    gc->update();
  }
}
BENCHMARK(BM_RunControllerUpdate);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
