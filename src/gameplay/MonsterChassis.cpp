/*
 * Moves the line's vertices onto the joint points every frame.
 */
#include "gameplay/MonsterChassis.h"

#include "platform/render/LineRenderer.h"

namespace um {

void MonsterChassis::update() {
  LineRenderer* l = line.get();
  if (!l) return;
  if (l->positionCount() != static_cast<int>(points.size())) l->setPositionCount(static_cast<int>(points.size()));
  // A missing point keeps its slot, so later points still match their own vertices.
  for (size_t i = 0; i < points.size(); ++i)
    if (SceneObject* p = points[i].get()) l->setPosition(static_cast<int>(i), p->transform().position());
}

}  // namespace um
