// Loading the game's word file at launch (five languages) and looking up one word.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/DeviceLanguage.h"
#include "platform/storage/PreferenceStore.h"
#include "services/LocalizationManager.h"

using namespace um;

namespace {

// Creates a LocalizationManager in a new scene and hands back a reference that holds only while
// that scene lives in the engine. One benchmark repeats this with a new engine each time; the
// other does it once and times lookups alone. Both provide the store and the language before the
// call.
LocalizationManager& launch(Engine& engine) {
  LocalizationManager* m = nullptr;
  engine.loadSceneNow([&](Scene& s) { m = &s.createObject("Localization").addComponent<LocalizationManager>(); });
  return *m;
}

void BM_LoadWordFile(benchmark::State& state) {
  PreferenceStore store(":memory:");
  LanguageOverride lang{"ru"};
  for (auto _ : state) {
    // Built inside the loop, so its construction and teardown count in the time along with the
    // load.
    Engine engine;
    engine.provide<PreferenceStore>(&store);
    engine.provide<LanguageOverride>(&lang);
    benchmark::DoNotOptimize(launch(engine).languages.size());
  }
}
BENCHMARK(BM_LoadWordFile)->Unit(benchmark::kMicrosecond);

void BM_GetWord(benchmark::State& state) {
  PreferenceStore store(":memory:");
  LanguageOverride lang{"th"};
  Engine engine;
  engine.provide<PreferenceStore>(&store);
  engine.provide<LanguageOverride>(&lang);
  auto& m = launch(engine);
  for (auto _ : state) benchmark::DoNotOptimize(m.GetWord("Level5"));
}
BENCHMARK(BM_GetWord);

}  // namespace

BENCHMARK_MAIN();
