#include "platform/ui/Picture.h"

#include <SDL.h>

#include <cmath>
#include <memory>

#include "platform/render/SoftwareRaster.h"
#include "platform/ui/Painter.h"

namespace um::ui {

namespace {

// One upload per draw: a picture is shown by a few menu buttons, and a texture kept across frames
// could outlive the renderer that made it.
void drawPicture(const um::Image& img, SDL_Renderer* renderer, const Rect& screen, Color tint) {
  if (!renderer || img.empty()) return;
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!tex) return;
  SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
  SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(tex, byte(tint.a));
  SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
  SoftwareRaster::settle(renderer);  // what was kept lands first
  SDL_RenderCopyF(renderer, tex, nullptr, &dst);
  SDL_DestroyTexture(tex);
}

}  // namespace

SpriteRef pictureSprite(um::Image picture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->size = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
  auto img = std::make_shared<const um::Image>(std::move(picture));
  sprite->draw = [img](Painter& p, const Rect& screen, Color tint) { drawPicture(*img, p.renderer(), screen, tint); };
  return sprite;
}

}  // namespace um::ui
