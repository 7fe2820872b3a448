#pragma once
// BridgeEditor: stretches a bridge's deck between its two end markers each frame, in whole planks
// of kPlank units (3 to 20 planks), turned along the line between them.
#include <array>

#include "platform/core/Component.h"

namespace um {

class SpriteRenderer;
class BoxCollider2D;

class BridgeEditor : public Component {
 public:
  Ref<SceneObject> bridge;
  std::array<Ref<SceneObject>, 2> markers;
  std::array<Ref<SceneObject>, 3> section;
  Ref<SpriteRenderer> sprite_bridge;
  Ref<BoxCollider2D> box2d;
  Vec3 pos_y_all;

  static constexpr float kPlank = 3.7f;
  static int plankCount(float distance);

  void start() override;
  void update() override;
};

}  // namespace um
