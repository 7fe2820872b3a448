// The level editor's frame headless at 1280 x 720 with a 200-point terrain and 100 props, while a
// terrain marker is dragged (the spline, its outline and the ground collider change every frame),
// and the same scene at rest for comparison; drawn, and without drawing (the editor's own work:
// pointer, markers, spline, outline, collider and physics).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "content/Content.h"
#include "content/TemplateLibrary.h"
#include "content/scenes/EditorTemplates.h"
#include "editor/PotionDataFile.h"
#include "editor/ShapeEditor.h"
#include "editor/SlotEditor.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldPointerSystem.h"

namespace um {
namespace {

constexpr int kPoints = 200;
constexpr int kProps = 100;
constexpr int kDragged = 10;

PotionData bigLevel() {
  PotionData d;
  d.point = {{-20, -12}, {-15, 0}};
  const int inner = kPoints - 5;  // between the shoulder and the finish
  for (int i = 0; i < inner; ++i) {
    float x = 250.0f * static_cast<float>(i) / static_cast<float>(inner);
    d.point.push_back({x, 2.0f * std::sin(static_cast<float>(i) / 5.0f)});
  }
  d.point.insert(d.point.end(), {{250, 0}, {300, 0}, {300, -12}});
  d.value = static_cast<int>(d.point.size());
  // Crates and brick walls in turn, along the first stretch of the map.
  for (int i = 0; i < kProps; ++i) {
    int number = i % 2 ? static_cast<int>(EditorProp::Bricks) : static_cast<int>(EditorProp::Crate);
    d.props.push_back({number, 4.0f + 2.4f * static_cast<float>(i), 8, 0});
  }
  return d;
}

struct EditorRig {
  std::filesystem::path dir;
  PreferenceStore store{":memory:"};
  TemplateLibrary library;
  std::optional<DataFolder> folder;
  Engine engine;
  Input* input;
  RenderDevice* device = nullptr;
  ui::UiSystem* ui;

  explicit EditorRig(bool draw) {
    Log::setEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "um-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    folder = DataFolder::open(dir).value();
    if (!PotionDataFile::save(*folder, 0, bigLevel())) std::abort();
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
    engine.loadSceneNow("Editor");
    engine.frame(1.0f / 60);
    engine.findObjectOfType<SlotEditor>()->PlayEdit(0);
    // Let the crates fall and settle.
    for (int i = 0; i < 300; ++i) engine.frame(1.0f / 60);
  }
  ~EditorRig() {
    if (device) device->removeOverlay(ui);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void mouse(InputEvent::Type t, Vec2 world) {
    InputEvent e;
    e.type = t;
    e.position = Camera::main(engine)->worldToScreen(world);
    input->queueEvent(e);
  }
};

void BM_EditorFrame(benchmark::State& state) {
  bool dragging = state.range(0) != 0;
  bool draw = state.range(1) != 0;
  EditorRig rig(draw);
  auto* se = rig.engine.findObjectOfType<ShapeEditor>();
  if (!se || static_cast<int>(se->markers_list.size()) != kPoints) {
    state.SkipWithError("the level did not load");
    return;
  }
  Vec2 at = se->markers_list[kDragged]->transform().position().xy();
  if (dragging) {
    rig.mouse(InputEvent::Type::MouseDown, at);
    rig.engine.frame(1.0f / 60);
  }
  int i = 0;
  for (auto _ : state) {
    if (dragging) rig.mouse(InputEvent::Type::MouseMove, at + Vec2{0, (i++ % 2) ? 1.5f : -0.5f});
    rig.engine.frame(1.0f / 60);
  }
  state.SetLabel(std::string(dragging ? "marker dragged" : "at rest") + (draw ? ", drawn" : ", not drawn"));
}
BENCHMARK(BM_EditorFrame)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
