/*
 * Applies the wheel upgrade level from GameController once at start, to the wheel's sprite and its
 * body's mass; without a controller the wheel stays as built.
 */
#include "gameplay/Wheels.h"

#include "gameplay/GameController.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

void Wheels::start() {
  GameController* gc = GameController::instance.get();
  if (!gc) return;
  int u = gc->upgrade[4];
  _s_renderer = getComponentInChildren<SpriteRenderer>(true);
  // Wheel levels run from 0 to 5, so the list needs six pictures.
  if (u >= 0 && u < static_cast<int>(wh_sprites.size())) {
    if (_s_renderer) _s_renderer->sprite = wh_sprites[static_cast<size_t>(u)];
  } else {
    Log::error("Wheels: no wheel picture for level ", u);
  }
  body2d = getComponent<Rigidbody2D>();
  if (Rigidbody2D* b = body2d.get()) {
    start_mass = b->mass();
    b->setMass(start_mass + static_cast<float>(u));
  }
}

}  // namespace um
