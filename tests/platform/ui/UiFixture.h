#pragma once
// A canvas in a fresh scene, and helpers to hang widgets on it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/TextureAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace um::ui::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.loadSceneNow([this](Scene& s) {
      SceneObject& o = s.createObject("Canvas");
      canvasObj = &o;
      canvas = &o.addComponent<Canvas>();
    });
    canvas->setScreenSize(1280, 720);
  }

  // A widget anchored and pivoted at `anchor` of its parent.
  RectTransform& widget(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                        bool image = true) {
    RectTransform& rt = createUiObject(parent, name);
    rt.place(anchor, pos, size);
    if (image) rt.gameObject().addComponent<Image>();
    return rt;
  }
  RectTransform& widget(const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, bool image = true) {
    return widget(*canvasObj, name, anchor, pos, size, image);
  }

  // What frames of the canvas draw on a software renderer of their own over an ARGB or RGBA
  // `surface` (rows w * 4 bytes), cleared to `clear`, with an atlas of `atlasPage` pixels when above
  // 0; `before(i)` runs ahead of frame i. The picture of each frame, and what became of the atlas.
  struct Drawn {
    std::vector<std::vector<uint32_t>> pictures;
    int pages = 0;
    uint64_t resets = 0;
  };
  template <class F>
  Drawn drawFrames(SDL_Surface* surface, int atlasPage, int count, SDL_Color clear, F&& before) {
    canvas->releaseTextures();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (atlasPage > 0) TextureAtlas::enableFor(r, atlasPage);
    Drawn out;
    for (int i = 0; i < count; ++i) {
      before(i);
      frame();
      TextureAtlas::beginFrame(r);
      SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
      SDL_RenderClear(r);
      canvas->draw(r);
      SDL_RenderPresent(r);
      const auto* p = static_cast<const uint32_t*>(surface->pixels);
      out.pictures.emplace_back(p, p + static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    }
    if (TextureAtlas* a = atlasPage > 0 ? TextureAtlas::of(r) : nullptr) {
      out.pages = a->pages();
      out.resets = a->resets();
    }
    canvas->releaseTextures();
    TextureAtlas::forget(r);
    SDL_DestroyRenderer(r);
    return out;
  }
  // The largest difference of any channel between two pictures of the same size.
  static int largestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      for (int s = 0; s < 32; s += 8)
        most = std::max(most, std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF)));
    return most;
  }
  static int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }

  // Mouse frames (y down screen pixels).
  void mouse(Vec2 p, bool pressed) { events.process(PointerSample{-1, p, pressed}); }
  void frame(float dt = 1.0f / 60) { engine.frame(dt); }

  Engine engine;
  EventSystem events{engine};
  SceneObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace um::ui::test
