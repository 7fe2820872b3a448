#pragma once
// MonsterChassis: draws the monster truck's frame as a line through its joint points.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace um {

class LineRenderer;

class MonsterChassis : public Component {
 public:
  std::vector<Ref<SceneObject>> points;
  Ref<LineRenderer> line;

  void update() override;
};

}  // namespace um
