#pragma once
// The whole game's content over a fresh data folder whose editor slot 0 holds a large level (200
// terrain points, 100 crates and brick walls), headless at 1280 x 720: what the editor's and the
// slots' benchmarks start from. `draw` false leaves out the render device, as a headless run that
// draws nothing.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "content/scenes/EditorTemplates.h"
#include "editor/PotionDataFile.h"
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

inline constexpr int kBigLevelPoints = 200;
inline constexpr int kBigLevelProps = 100;

inline PotionData bigLevel() {
  PotionData d;
  d.point = {{-20, -12}, {-15, 0}};
  const int inner = kBigLevelPoints - 5;  // between the shoulder and the finish
  for (int i = 0; i < inner; ++i) {
    float x = 250.0f * static_cast<float>(i) / static_cast<float>(inner);
    d.point.push_back({x, 2.0f * std::sin(static_cast<float>(i) / 5.0f)});
  }
  d.point.insert(d.point.end(), {{250, 0}, {300, 0}, {300, -12}});
  d.value = static_cast<int>(d.point.size());
  // Crates and brick walls in turn, along the first stretch of the map.
  for (int i = 0; i < kBigLevelProps; ++i) {
    int number = i % 2 ? static_cast<int>(EditorProp::Bricks) : static_cast<int>(EditorProp::Crate);
    d.props.push_back({number, 4.0f + 2.4f * static_cast<float>(i), 8, 0});
  }
  return d;
}

struct SlotRig {
  std::filesystem::path dir;
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  std::optional<DataFolder> folder;
  Engine engine;
  Input* input = nullptr;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui = nullptr;

  explicit SlotRig(bool draw) {
    Log::setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "um-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    folder = DataFolder::open(dir).value();
    if (!PotionDataFile::save(*folder, 0, bigLevel())) std::abort();
    store.setInt("amount_button", 0);  // slot 0 is in use
    engine.provide<PreferenceStore>(&store);
    engine.provide<DataFolder>(&*folder);
    input = &engine.emplaceSystem<Input>(InputOptions{false});
    PhysicsWorld::of(engine);
    if (draw) device = &engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 720});
    ui = &engine.emplaceSystem<ui::UiSystem>(engine);
    ui->useInput(*input);
    if (device) device->addOverlay(ui);
    engine.emplaceSystem<ui::WorldPointerSystem>(*ui);
    registerContent(engine, library);
  }
  ~SlotRig() {
    if (device) device->removeOverlay(ui);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  SlotRig(const SlotRig&) = delete;
  SlotRig& operator=(const SlotRig&) = delete;
};

}  // namespace um
