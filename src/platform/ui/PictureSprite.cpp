/*
 * Turns an in-memory RGBA image into a sprite whose draw function stretches one cached texture
 * over the target rectangle. The draw closure shares ownership of the pixels and texture, so both
 * live as long as it does. Each draw asks for the texture first, then sets the tint and copies.
 */
#include "platform/ui/PictureSprite.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/render/SoftwareRaster.h"
#include "platform/ui/Painter.h"

namespace um::ui {

namespace {

struct Picture {
  um::Image image;
  SDL_Renderer* owner = nullptr;
  SDL_Texture* texture = nullptr;
  // Scenes (and so sprites) go before the render device in every teardown.
  ~Picture() {
    if (texture) SDL_DestroyTexture(texture);
  }
  // The pixels stay in memory so a different renderer can get a new texture; after a failed
  // creation the next draw tries again.
  SDL_Texture* textureFor(SDL_Renderer* r) {
    if (owner == r && texture) return texture;
    if (texture) SDL_DestroyTexture(texture);
    owner = r;
    texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }
};

// Clamping keeps the cast within a byte; adding 0.5 rounds, so 0.5 gives 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SpriteRef pictureSprite(um::Image image, std::string name) {
  // The upload reads width * 4 bytes per row, so a 2x3 image must hold exactly 24.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->size = {static_cast<float>(image.width), static_cast<float>(image.height)};
  auto picture = std::make_shared<Picture>();
  picture->image = std::move(image);
  sprite->draw = [picture](Painter& p, const Rect& screen, Color tint) {
    SDL_Renderer* r = p.renderer();
    SDL_Texture* t = picture->textureFor(r);
    if (!t) return;
    // Tint persists on the shared texture, so every draw sets it again.
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    SDL_FRect dst{screen.x, screen.y, screen.width, screen.height};
    SoftwareRaster::settle(r);  // what was kept lands first
    SDL_RenderCopyF(r, t, nullptr, &dst);
  };
  return sprite;
}

}  // namespace um::ui
