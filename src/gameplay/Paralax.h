#pragma once
// Paralax: background layers that slide against the camera's travel, the farther ones less. Layer i
// is placed at (camera start - camera) * ((i^3 + i + 1) * 0.025) relative to its parent, so layers
// hung under the camera drift slower than the ground: 0.025, 0.075, 0.275, 0.775 of the travel.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace um {

class Paralax : public Component {
 public:
  Ref<SceneObject> _cam;
  Vec3 _camStartPos;
  Vec3 _camDefference;
  std::vector<Ref<SceneObject>> layers;
  Vec3 _zero;

  static float factor(int i) { return static_cast<float>(i * i * i + i + 1) * 0.025f; }

  void start() override;
  void update() override;
};

}  // namespace um
