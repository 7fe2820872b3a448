// The level editor's frame headless at 1280 x 720 with a 200-point terrain and 100 props, while a
// terrain marker is dragged (the spline, its outline and the ground collider change every frame),
// and the same scene at rest for comparison; drawn, and without drawing (the editor's own work:
// pointer, markers, spline, outline, collider and physics).
#include <benchmark/benchmark.h>

#include "SlotRig.h"
#include "content/scenes/EditorTemplates.h"
#include "editor/ShapeEditor.h"
#include "editor/SlotEditor.h"
#include "platform/render/Camera.h"

namespace um {
namespace {

constexpr int kDragged = 10;

// The editor open on slot 0, its crates settled.
struct EditorRig : SlotRig {
  explicit EditorRig(bool draw) : SlotRig(draw) {
    engine.loadSceneNow("Editor");
    engine.frame(1.0f / 60);
    engine.findObjectOfType<SlotEditor>()->PlayEdit(0);
    for (int i = 0; i < 300; ++i) engine.frame(1.0f / 60);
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
  if (!se || static_cast<int>(se->markers_list.size()) != kBigLevelPoints) {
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
