/*
 * Drives scale and alpha from one clock. start calls update at once, so the starting look is
 * applied without waiting for the next frame.
 */
#include "creatures/SpriteFade.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace um {

void SpriteFade::start() {
  sprite_ = getComponent<SpriteRenderer>();
  if (sprite_) base_ = sprite_->color;
  update();
}

void SpriteFade::update() {
  if (done_) return;
  t_ += time().deltaTime();
  // With delay 0.2 and duration 0.5, t_ = 0.45 gives u = 0.5. A zero duration gives 1 and avoids
  // the division.
  float u = duration > 0 ? mathf::clamp01((t_ - delay) / duration) : 1.0f;
  float s = mathf::lerpUnclamped(fromScale, toScale, u);
  transform().setLocalScale({s, s, 1});
  if (sprite_) {
    Color c = base_;
    c.a = base_.a * mathf::lerpUnclamped(fromAlpha, toAlpha, u);
    sprite_->color = c;
  }
  if (t_ >= delay + duration) {
    done_ = true;
    if (destroyWhenDone) destroy(gameObject());
  }
}

}  // namespace um
