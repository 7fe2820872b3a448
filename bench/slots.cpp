// Saving an editor slot with its thumbnail (the level file written, the drawn 1280 x 720 frame
// read back, its middle reduced to a quarter, encoded as PNG and base64, stored), and loading the
// slot into the custom-level scene (the file read and checked, the track, props and car built,
// the first frame run). The level: 200 terrain points and 100 props.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "content/scenes/EditorTemplates.h"
#include "editor/LevelSlots.h"
#include "editor/PotionDataFile.h"
#include "editor/SaveLoad.h"
#include "editor/SlotEditor.h"
#include "gameplay/StoreKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldPointerSystem.h"

namespace um {
namespace {

PotionData bigLevel() {
  PotionData d;
  d.point = {{-20, -12}, {-15, 0}};
  for (int i = 0; i < 195; ++i) d.point.push_back({250.0f * i / 195, 2.0f * std::sin(i / 5.0f)});
  d.point.insert(d.point.end(), {{250, 0}, {300, 0}, {300, -12}});
  d.value = static_cast<int>(d.point.size());
  for (int i = 0; i < 100; ++i)
    d.props.push_back({i % 2 ? static_cast<int>(EditorProp::Bricks) : static_cast<int>(EditorProp::Crate), 4.0f + 2.4f * i, 8, 0});
  return d;
}

struct Rig {
  std::filesystem::path dir;
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  std::optional<DataFolder> folder;
  Engine engine;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui = nullptr;

  Rig() {
    Log::setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "um-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    folder = DataFolder::open(dir).value();
    if (!PotionDataFile::save(*folder, 0, bigLevel())) std::abort();
    store.setInt("amount_button", 0);
    engine.provide<PreferenceStore>(&store);
    engine.provide<DataFolder>(&*folder);
    auto& input = engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    device = &engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 720});
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    ui->useInput(input);
    device->addOverlay(ui);
    engine.emplaceSystem<ui::WorldPointerSystem>(*ui);
    registerContent(engine, library);
  }
  ~Rig() {
    device->removeOverlay(ui);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_SaveSlotWithThumbnail(benchmark::State& state) {
  Rig rig;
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
  Rig rig;
  for (auto _ : state) {
    if (!rig.engine.loadSceneNow(6)) state.SkipWithError("no custom-level scene");
    rig.engine.frame(1.0f / 60);
  }
}
BENCHMARK(BM_LoadSlotIntoCustomLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
