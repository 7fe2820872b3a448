#pragma once
// RandomSprite: shows one picture of its list, drawn at random when it starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/VectorSprite.h"

namespace um {

class SpriteRenderer;

class RandomSprite : public Component {
 public:
  std::vector<SpritePtr> spr;
  Ref<SpriteRenderer> _s_r;  // its own sprite renderer when not set

  void start() override;
};

}  // namespace um
