/*
 * Picks a random index into spr once at start; without a renderer or with an empty list, the
 * picture stays as it was.
 */
#include "menus/RandomSprite.h"

#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

void RandomSprite::start() {
  if (!_s_r) _s_r = getComponent<SpriteRenderer>();
  SpriteRenderer* sr = _s_r.get();
  if (!sr || spr.empty()) return;
  sr->sprite = spr[static_cast<size_t>(random().range(0, static_cast<int>(spr.size())))];
}

}  // namespace um
