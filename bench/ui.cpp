// A text-heavy screen of 200 widgets and 60 texts, laid out and drawn each frame into an
// offscreen software renderer, as a headless run draws its canvases.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/NumberFormat.h"
#include "platform/ui/UiBuilder.h"

using namespace um;
using namespace um::ui;

namespace {

struct Screen {
  Engine engine;
  Canvas* canvas = nullptr;
  std::vector<Text*> counters;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  // The cards are slightly see-through panels; opaque ones copy without blending.
  explicit Screen(bool opaqueCards = false) {
    engine.loadSceneNow([this](Scene& s) {
      canvas = &createCanvas(s);
      SceneObject& root = canvas->gameObject();
      int widgets = 0, texts = 0;
      // 25 cards of six widgets (panel, icon, fill bar, price, button, its label; two of them texts).
      for (int i = 0; i < 25; ++i) {
        float x = 20 + (i % 7) * 178.0f, y = -90 - (i / 7) * 140.0f;
        Image& card = createPanel(root, "Card", {0, 1}, {x, y}, {170, 130}, palette::kPanel, 12);
        createImage(card.gameObject(), "Icon", Color::rgb8(90, 200, 255), {0, 1}, {8, -8}, {36, 36}, 18);
        Image& bar = createImage(card.gameObject(), "Fill", Color::rgb8(80, 230, 90), {0, 0}, {8, 8}, {129, 12}, 6);
        bar.type = ImageType::Filled;
        bar.fillAmount = (i % 10) / 10.0f;
        Text& t = createText(card.gameObject(), "Price", formatInt(250 * (i + 1)) + "<color=lime> $</color>", 22,
                             {0, 1}, {50, -8}, {90, 36}, TextAnchor::MiddleLeft);
        counters.push_back(&t);
        createButton(card.gameObject(), "Buy", "BUY", {0.5f, 0}, {0, 26}, {110, 44});
        widgets += 6;
        texts += 2;
      }
      // The rest: a title, a row of labels and small markers.
      createText(root, "Title", "<color=yellow>GARAGE</color> x1.5", 48, {0.5f, 1}, {0, -15}, {600, 60});
      ++texts;
      ++widgets;
      for (; texts < 60; ++texts, ++widgets)
        createText(root, "Stat", "Stat " + formatFloat(texts * 0.5f), 18, {0, 0}, {10.0f + (texts - 51) * 90.0f, 4}, {86, 24});
      for (; widgets < 200; ++widgets) createImage(root, "Dot", Color::rgb8(255, 255, 255, 60), {1, 0}, {-4.0f - widgets % 40 * 10, 4}, {6, 6}, 3);
    });
    if (opaqueCards)
      for (Graphic* g : engine.findObjectsOfType<Graphic>())
        if (g->gameObject().name == "Card") g->color.a = 1;
    // As the render device's offscreen surface.
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Screen() {
    canvas->releaseTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw() {
    SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
    SDL_RenderClear(renderer);
    canvas->draw(renderer);
  }
};

// Steady state: nothing changes between frames; layouts and glyph runs come from the caches.
void BM_CanvasDraw(benchmark::State& state) {
  Screen s;
  s.draw();  // the first frame renders every run
  for (auto _ : state) s.draw();
  state.counters["graphics"] = s.canvas->lastDrawnGraphics();
}
BENCHMARK(BM_CanvasDraw)->Unit(benchmark::kMillisecond);

// The same screen with opaque cards: most of the area is copied without blending.
void BM_CanvasDrawOpaqueCards(benchmark::State& state) {
  Screen s(true);
  s.draw();
  for (auto _ : state) s.draw();
}
BENCHMARK(BM_CanvasDrawOpaqueCards)->Unit(benchmark::kMillisecond);

// A HUD: five counters change every frame (new runs rendered each time).
void BM_CanvasDrawChangingCounters(benchmark::State& state) {
  Screen s;
  s.draw();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 5; ++i) s.counters[static_cast<size_t>(i)]->text = formatInt(frame * 7 + i) + "<color=lime> $</color>";
    s.draw();
  }
}
BENCHMARK(BM_CanvasDrawChangingCounters)->Unit(benchmark::kMillisecond);

// Layout and hit testing only: a pointer moving over the screen.
void BM_PointerOverScreen(benchmark::State& state) {
  Screen s;
  EventSystem events(s.engine);
  float x = 0;
  for (auto _ : state) {
    x = x > 1270 ? 0 : x + 3.7f;
    events.process(PointerSample{-1, {x, 200}, false});
  }
}
BENCHMARK(BM_PointerOverScreen)->Unit(benchmark::kMicrosecond);

// A window resized back and forth between 1280 x 720 and 800 x 600: every frame is the first at its size,
// so the whole tree is laid out again and every text refitted and rendered at the new scale.
void BM_RelayoutAfterResize(benchmark::State& state) {
  Screen s;
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* smallRenderer = SDL_CreateSoftwareRenderer(small);
  s.draw();
  bool big = true;
  for (auto _ : state) {
    big = !big;
    // Each renderer keeps its own textures; the canvas drops its caches as a resize would.
    s.canvas->releaseTextures();
    SDL_Renderer* r = big ? s.renderer : smallRenderer;
    SDL_SetRenderDrawColor(r, 30, 40, 60, 255);
    SDL_RenderClear(r);
    s.canvas->draw(r);
  }
  s.canvas->releaseTextures();
  SDL_DestroyRenderer(smallRenderer);
  SDL_FreeSurface(small);
}
BENCHMARK(BM_RelayoutAfterResize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
