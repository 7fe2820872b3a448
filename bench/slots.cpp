// Saving an editor slot with its thumbnail (the level file written, the drawn 1280 x 720 frame
// read back, its middle reduced to a quarter, encoded as PNG and base64, stored), and loading the
// slot into the custom-level scene (the file read and checked, the track, props and car built,
// the first frame run). The level: 200 terrain points and 100 props.
#include <benchmark/benchmark.h>

#include "SlotRig.h"
#include "content/scenes/EditorTemplates.h"
#include "editor/LevelSlots.h"
#include "editor/SaveLoad.h"
#include "editor/SlotEditor.h"
#include "gameplay/StoreKeys.h"

namespace um {
namespace {

void BM_SaveSlotWithThumbnail(benchmark::State& state) {
  SlotRig rig(true);
  rig.engine.loadSceneNow("Editor");
  rig.engine.frame(1.0f / 60);
  rig.engine.findObjectOfType<SlotEditor>()->PlayEdit(0);
  for (int i = 0; i < 10; ++i) rig.engine.frame(1.0f / 60);
  auto* sl = rig.engine.findObjectOfType<SaveLoad>();
  for (auto _ : state) {
    if (!sl->SaveIntoJson(0)) state.SkipWithError("not saved");
    auto text = LevelSlots::thumbnailText(rig.device->readFrame());
    if (!text) state.SkipWithError("no thumbnail");
    StoreKeys::write(rig.store, StoreKeys::slotKey(0), *text);
    state.PauseTiming();
    rig.engine.frame(1.0f / 60);  // the next frame to read is drawn anew
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveSlotWithThumbnail)->Unit(benchmark::kMillisecond);

void BM_LoadSlotIntoCustomLevel(benchmark::State& state) {
  SlotRig rig(true);
  for (auto _ : state) {
    if (!rig.engine.loadSceneNow(6)) state.SkipWithError("no custom-level scene");
    rig.engine.frame(1.0f / 60);
  }
}
BENCHMARK(BM_LoadSlotIntoCustomLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
