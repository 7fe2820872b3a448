// Offscreen rendering with the software renderer: a 1280 x 720 frame of 2,000 sprites and a
// ground spline of 2,000 points (the goal is under 8 ms per frame). Run with
// --benchmark_repetitions=5 to read the median.
#include <benchmark/benchmark.h>

#include <cmath>

#include "content/art/GroundStyles.h"
#include "content/art/Props.h"
#include "content/art/WheelArt.h"
#include "content/art/ZombieArt.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SplineShape.h"
#include "platform/render/SpriteRenderer.h"

namespace um {
namespace {

// splinePoints includes the two outer corners, so 2000 gives 1998 surface points. A count of 0
// leaves out the ground or the sprites, which is how the benchmarks below time each part alone.
void buildScene(Scene& s, int sprites, int splinePoints) {
  auto& cam = s.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().setPosition({0, 2, -10});
  // Half the view's height: around y = 2 it spans -4 to 8, so the sprite centres, at y from -3.5
  // to 7.5, fall inside. Change the two together.
  cam.addComponent<Camera>().orthographicSize = 6;
  if (splinePoints > 0) {
    auto& shape = s.createObject("ground").addComponent<SplineShape>();
    shape.profile = art::groundStyle(0);
    shape.spline.addPoint({-45, -12, 0});  // corners outside the terrain's ends, as levels have them
    for (int i = 0; i < splinePoints - 2; ++i) {
      float x = -40 + static_cast<float>(i) * 2.5f;
      // Read before addPoint, so k is the index the new point is about to get: 1 for the first
      // surface point, after the corner at 0.
      int k = shape.spline.getPointCount();
      shape.spline.addPoint({x, 1.5f * std::sin(x * 0.2f) + 0.7f * std::sin(x * 0.53f), 0});
      shape.spline.setTangentMode(k, TangentMode::Continuous);
      shape.spline.setLeftTangent(k, {-1, 0, 0});
      shape.spline.setRightTangent(k, {1, 0, 0});
    }
    // With 2000 points the last surface point is at -40 + 1997 * 2.5 = 4952.5 and this corner at
    // 4960, beyond it.
    shape.spline.addPoint({-35 + static_cast<float>(splinePoints - 2) * 2.5f, -12, 0});
    shape.refresh();
  }
  const SpritePtr pics[] = {art::crate(), art::tntBox(), art::brick(), art::wheel(3), art::zombieParts(0).head,
                            art::zombieParts(1).torso};
  for (int i = 0; i < sprites; ++i) {
    auto& o = s.createObject("sprite");
    // Spread over the view (about 21 x 12 units), so every one is drawn.
    o.transform().setPosition({-10 + 20 * std::fmod(static_cast<float>(i) * 0.618f, 1.0f),
                               -3.5f + 11 * std::fmod(static_cast<float>(i) * 0.377f, 1.0f), 0});
    o.transform().setRotation(static_cast<float>(i % 90));
    o.transform().setLocalScale({0.6f, 0.6f, 1});
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = pics[i % 6];
    // As 6 is a multiple of 3, each picture keeps one order: crate and wheel 0, for instance.
    r.sortingOrder = i % 3;
  }
}

void frameBench(benchmark::State& state, int sprites, int points) {
  Engine engine;
  auto& device = engine.emplaceSystem<RenderDevice>(RenderDeviceOptions{true, 1280, 720});
  engine.loadSceneNow([&](Scene& s) { buildScene(s, sprites, points); });
  // Run once before timing, so work done only for the first frame stays out of the figures.
  engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.counters["triangles"] = device.stats().triangles;
  // kIsRate divides the count by the measured time: 100 frames in 0.8 s report 125.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Frame2000SpritesAndSpline(benchmark::State& state) { frameBench(state, 2000, 2000); }
void BM_Frame2000Sprites(benchmark::State& state) { frameBench(state, 2000, 0); }
void BM_FrameSpline2000Points(benchmark::State& state) { frameBench(state, 0, 2000); }
BENCHMARK(BM_Frame2000SpritesAndSpline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame2000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameSpline2000Points)->Unit(benchmark::kMillisecond);

void BM_TessellateSpline2000Points(benchmark::State& state) {
  Engine engine;
  // No RenderDevice is added here, and building the scene happens before the timed loop, which
  // holds only the point's move and the refresh.
  engine.loadSceneNow([](Scene& s) { buildScene(s, 0, 2000); });
  auto* shape = engine.activeScene().findObjectOfType<SplineShape>();
  float y = 0;
  for (auto _ : state) {
    // y grows with each pass, so refresh gets a changed outline instead of the previous one.
    shape->spline.setPosition(5, {-27.5f, y += 0.01f, 0});
    shape->refresh();
  }
}
BENCHMARK(BM_TessellateSpline2000Points)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace um

BENCHMARK_MAIN();
