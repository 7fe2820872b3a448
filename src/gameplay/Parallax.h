#pragma once
// Parallax: a tiled background strip, 11 units high, whose drawn width grows with its x, so a strip
// carried along with the camera never shows its end.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class SpriteRenderer;

class Parallax : public Component {
 public:
  float start_pos = 440;
  float cur_pos = 0;
  float speed = 1;
  Ref<SpriteRenderer> spr;

  void start() override;
  void update() override;
};

}  // namespace um
