/*
 * Recomputes the strip's width from its world x every frame: at x 60 and speed 1 it is 500.
 */
#include "gameplay/Parallax.h"

#include "platform/render/SpriteRenderer.h"

namespace um {

void Parallax::start() {
  spr = getComponent<SpriteRenderer>();
  start_pos = 440;
}

void Parallax::update() {
  cur_pos = transform().position().x;
  if (SpriteRenderer* s = spr.get()) s->size = {start_pos + cur_pos * speed, 11};
}

}  // namespace um
