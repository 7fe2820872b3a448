#include "platform/ui/UiSystem.h"

#include <SDL.h>

#include "platform/ui/Canvas.h"

namespace um::ui {

void UiSystem::setScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

void UiSystem::beginFrame(Engine&) {
  // Canvases made since the last draw learn the screen size before they are hit.
  for (Canvas* c : events_.canvases()) c->setScreenSize(width_, height_);
  if (pointerSource) {
    std::vector<PointerSample> pointers = pointerSource();
    events_.process(pointers);
  }
}

void UiSystem::drawCanvases(SDL_Renderer* renderer) {
  if (!renderer) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0) setScreenSize(w, h);
  for (Canvas* c : events_.canvases()) c->draw(renderer);
}

void UiSystem::drawOverlay(RenderDevice& device) { drawCanvases(device.renderer()); }

}  // namespace um::ui
