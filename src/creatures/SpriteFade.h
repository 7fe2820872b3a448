#pragma once
// SpriteFade: grows a sprite and fades it out over `duration` (game time): blood splats, blasts,
// muzzle smoke. With `destroyWhenDone` the object removes itself at the end.
#include "platform/core/Component.h"

namespace um {

class SpriteRenderer;

class SpriteFade : public Component {
 public:
  float duration = 0.5f;
  float fromScale = 1;
  float toScale = 1;
  float fromAlpha = 1;
  float toAlpha = 0;
  float delay = 0;  // holds the first look this long before the fade starts
  bool destroyWhenDone = true;

  void start() override;
  void update() override;

 private:
  Ref<SpriteRenderer> sprite_;
  Color base_{};
  float t_ = 0;
  bool done_ = false;
};

}  // namespace um
