#pragma once
// Wheels: on a wheel body. The wheel upgrade picks its picture and adds one unit of mass per level.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/VectorSprite.h"

namespace um {

class SpriteRenderer;
class Rigidbody2D;

class Wheels : public Component {
 public:
  Ref<SpriteRenderer> _s_renderer;
  std::vector<SpritePtr> wh_sprites;  // one per wheel level
  float start_mass = 0;
  Ref<Rigidbody2D> body2d;

  void start() override;
};

}  // namespace um
